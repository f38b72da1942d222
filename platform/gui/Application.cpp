// Application.cpp: creating the Qt widget application on first need, and the display test.
// Not here: any window of our own.
#include "platform/gui/Application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>

namespace orvane::gui {
namespace {

std::atomic<bool> forceWidgetsFlag{false};

bool environmentHas(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// A platform value may be a list ("xcb;offscreen") and may carry arguments
// ("offscreen:fontengine=freetype"); the first platform of the list is the one in use.
bool isHeadlessPlatform(std::string_view platformValue) {
    std::string_view name = platformValue.substr(0, platformValue.find_first_of(";:"));
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return name == "offscreen" || name == "minimal";
}

bool environmentHasDisplay() {
    if (const char* platform = std::getenv("QT_QPA_PLATFORM");
        platform != nullptr && *platform != '\0') {
        if (isHeadlessPlatform(platform)) return false;
    }
    return environmentHas("DISPLAY") || environmentHas("WAYLAND_DISPLAY");
}

// The platform list for an application made here when QT_QPA_PLATFORM chooses none: Qt tries
// each in turn, so an unreachable display ends in "offscreen" instead of a fatal error.
std::string fallbackPlatformList() {
    if (!environmentHasDisplay()) return "offscreen";
    const char* sessionType = std::getenv("XDG_SESSION_TYPE");
    const bool waylandSession =
        (sessionType != nullptr && std::string_view(sessionType) == "wayland") ||
        (environmentHas("WAYLAND_DISPLAY") && !environmentHas("DISPLAY"));
    return waylandSession ? "wayland;xcb;offscreen" : "xcb;offscreen";
}

}  // namespace

bool ensureApplication() {
    static std::mutex creation;
    std::lock_guard lock(creation);

    if (QCoreApplication* existing = QCoreApplication::instance())
        return qobject_cast<QApplication*>(existing) != nullptr;

    // QApplication keeps references to argc and argv for its whole life.
    static char platformOption[] = "-platform";
    static std::string platformList;
    static char* argv[4] = {};
    static int argc = 0;

    argc = 0;
    argv[argc++] = program_invocation_name;
    if (!environmentHas("QT_QPA_PLATFORM")) {
        platformList = fallbackPlatformList();
        argv[argc++] = platformOption;
        argv[argc++] = platformList.data();
    }
    argv[argc] = nullptr;

    // Deliberately never deleted: the engine's windows and the host may use it until exit.
    auto* application = new QApplication(argc, argv);
    application->setQuitOnLastWindowClosed(false);
    return true;
}

bool hasDisplay() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        return !isHeadlessPlatform(QGuiApplication::platformName().toStdString());
    return environmentHasDisplay();
}

void setForceWidgets(bool force) { forceWidgetsFlag.store(force); }

bool forceWidgets() { return forceWidgetsFlag.load(); }

bool isUserInterfaceThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application == nullptr || QThread::currentThread() == application->thread();
}

bool promptsUseWidgets() { return (forceWidgets() || hasDisplay()) && isUserInterfaceThread(); }

void processPendingEvents() {
    if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents();
}

}  // namespace orvane::gui
