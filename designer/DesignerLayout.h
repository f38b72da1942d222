// DesignerLayout.h: where the designer's tool bars and tool windows stand, kept per user
// below the designer's settings key root (RegistryRoot()):
//   "ToolBar\" + a tool bar's name (Panel1 … Panel6): "isFloat", "isVisible", "XPosition",
//     "YPosition", "Width", "Height", "DockName" (rgDock1 top, rgDock2 left, rgDock4 right,
//     rgDock3 bottom);
//   "Form\" + a tool window's name (TrgInspForm, TrgInsFieldsForm): "isVisible", and where it
//     floats; the inspector also "SplitPos", the width of its name column (75, at least 20).
// Reading a damaged or missing value keeps the tool bar or window as it is.
//
//     RestoreDesignerLayout(window, toolBars, docks);   // as the window is shown
//     StoreDesignerLayout(window, toolBars, docks);     // as it goes
//
// Not here: the designer window's own place (preview/FormPlacement.h), its settings
// (DesignerSettings.h).
#pragma once

#include <functional>
#include <map>
#include <string>

class QDockWidget;
class QMainWindow;
class QToolBar;

namespace orvane {

struct TrgDesignerLayoutParts {
    std::map<std::string, QToolBar*> ToolBars;    // by name
    std::map<std::string, QDockWidget*> Windows;  // by name
    // The inspector's name column: read and written through these.
    std::function<int()> SplitPos;
    std::function<void(int)> SetSplitPos;
};

void RestoreDesignerLayout(QMainWindow& window, const TrgDesignerLayoutParts& parts);
void StoreDesignerLayout(const QMainWindow& window, const TrgDesignerLayoutParts& parts);

}  // namespace orvane
