// FormPlacement.h: a window's position, size and maximized state kept in the user's settings,
// under the key "Form\" + the window's class name below the engine's settings key
// (RegistryRoot: "Software\Tavrix\" + the application's title), with the values "XPosition",
// "YPosition", "Width", "Height" and "Maximized".
//
//     RestoreFormPlacement(window, "TrgPreviewForm");   // before the window is shown
//     ...
//     StoreFormPlacement(window, "TrgPreviewForm");     // as it closes
//
// Settings that cannot be read or written (a damaged settings file) leave the window as it
// is and are not reported: where a window stood is not worth an error.
//
// Not here: the settings store itself (platform/registry), the settings key (RegistryRoot.h).
#pragma once

#include "platform/gui/RegistryRoot.h"

#include <string>

class QWidget;

namespace orvane {

// Places `window` as stored: position and size as stored (each defaulting to the current one),
// maximized unless "Maximized" is stored false. Sizes outside what a screen can hold are not
// taken. Returns whether the window is to be shown maximized.
bool RestoreFormPlacement(QWidget& window, const std::string& className);

// Stores the window's position and size (those of its normal state when it is maximized) and
// whether it is maximized.
void StoreFormPlacement(const QWidget& window, const std::string& className);

}  // namespace orvane
