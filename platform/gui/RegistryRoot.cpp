// RegistryRoot.cpp: the settings key, named after the application.
#include "platform/gui/RegistryRoot.h"

#include <QCoreApplication>

namespace orvane {

std::string RegistryRoot() {
    std::string title = QCoreApplication::applicationName().toStdString();
    if (title.empty()) title = "Orvane";
    return "Software\\Tavrix\\" + title;
}

}  // namespace orvane
