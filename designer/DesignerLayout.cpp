// DesignerLayout.cpp: the tool bars' and tool windows' places in the user's registry.
#include "designer/DesignerLayout.h"

#include "platform/gui/RegistryRoot.h"
#include "platform/registry/Registry.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QToolBar>

#include <algorithm>
#include <array>
#include <exception>
#include <optional>

namespace orvane {
namespace {

using registry::RegistryTree;

// Used when no SplitPos is stored; on restore any value below kSmallestSplitPos is raised to it,
// so a stored 5 comes back as 20 while a stored 120 stays.
constexpr int kDefaultSplitPos = 75;
constexpr int kSmallestSplitPos = 20;

// Each Qt area appears once here, so dockNameOf and areaOf undo each other for these four; stored
// names are compared exactly, letter case counting.
const std::array<std::pair<const char*, Qt::ToolBarArea>, 4> kDocks = {{
    {"rgDock1", Qt::TopToolBarArea},
    {"rgDock2", Qt::LeftToolBarArea},
    {"rgDock4", Qt::RightToolBarArea},
    {"rgDock3", Qt::BottomToolBarArea},
}};

// Any area not listed, such as Qt::NoToolBarArea for a tool bar the window does not hold, is
// stored as the first entry, rgDock1 at the top.
std::string dockNameOf(Qt::ToolBarArea area) {
    for (const auto& [name, dock] : kDocks)
        if (dock == area) return name;
    return kDocks[0].first;
}

// An unknown name gives no area, and the caller then leaves the tool bar where it is.
std::optional<Qt::ToolBarArea> areaOf(const std::string& name) {
    for (const auto& [dockName, dock] : kDocks)
        if (name == dockName) return dock;
    return std::nullopt;
}

void writeBounds(RegistryTree& tree, const std::string& key, const QWidget& widget) {
    // Qt's geometry: within the parent while docked, on the screen while a window floats.
    const QRect bounds = widget.geometry();
    tree.writeInteger(key, "XPosition", bounds.x());
    tree.writeInteger(key, "YPosition", bounds.y());
    tree.writeInteger(key, "Width", bounds.width());
    tree.writeInteger(key, "Height", bounds.height());
}

void readBounds(const RegistryTree& tree, const std::string& key, QWidget& widget) {
    const QRect now = widget.geometry();
    const int width = tree.readInteger(key, "Width", now.width());
    const int height = tree.readInteger(key, "Height", now.height());
    // A size outside 1 to 10000 in either direction leaves the whole geometry, position included,
    // as it was; each missing value falls back to the current one.
    if (width <= 0 || height <= 0 || width > 10000 || height > 10000) return;
    widget.setGeometry(tree.readInteger(key, "XPosition", now.x()),
                       tree.readInteger(key, "YPosition", now.y()), width, height);
}

}  // namespace

void RestoreDesignerLayout(QMainWindow& window, const TrgDesignerLayoutParts& parts) {
    try {
        const RegistryTree tree = registry::Registry(registry::Hive::CurrentUser).snapshot();
        const std::string root = RegistryRoot();
        for (const auto& [name, toolBar] : parts.ToolBars) {
            const std::string key = root + "\\ToolBar\\" + name;
            // The fallback is the tool bar's current dock, so a missing DockName maps back to the
            // same area and nothing moves; addToolBar runs only when the stored area differs.
            const std::string dock =
                tree.readString(key, "DockName", dockNameOf(window.toolBarArea(toolBar)));
            if (const std::optional<Qt::ToolBarArea> area = areaOf(dock);
                area && *area != window.toolBarArea(toolBar))
                window.addToolBar(*area, toolBar);
            // A tool bar the user left floating comes back docked where it was last docked:
            // only the user's own drag makes a tool bar float.
            toolBar->setVisible(tree.readInteger(key, "isVisible", toolBar->isHidden() ? 0 : 1) !=
                                0);
        }
        // Bounds are applied only after setFloating(true), so they size the floating window; a
        // window stored as docked keeps the place the main window gave it, even if it floats now.
        for (const auto& [name, dock] : parts.Windows) {
            const std::string key = root + "\\Form\\" + name;
            dock->setVisible(tree.readInteger(key, "isVisible", 1) != 0);
            if (tree.readInteger(key, "isFloat", 0) != 0) {
                dock->setFloating(true);
                readBounds(tree, key, *dock);
            }
        }
        // SetSplitPos may be empty, and then the split is neither read nor set.
        if (parts.SetSplitPos) {
            const int split =
                tree.readInteger(root + "\\Form\\TrgInspForm", "SplitPos", kDefaultSplitPos);
            parts.SetSplitPos(std::max(split, kSmallestSplitPos));
        }
    } catch (const std::exception&) {
        // A damaged settings file: everything stays where the window put it.
    }
}

void StoreDesignerLayout(const QMainWindow& window, const TrgDesignerLayoutParts& parts) {
    try {
        registry::Registry(registry::Hive::CurrentUser).update([&](RegistryTree& tree) {
            const std::string root = RegistryRoot();
            for (const auto& [name, toolBar] : parts.ToolBars) {
                const std::string key = root + "\\ToolBar\\" + name;
                // isFloat and the bounds are stored for tool bars too, though restore reads only
                // DockName and isVisible for them.
                tree.writeInteger(key, "isFloat", toolBar->isFloating() ? 1 : 0);
                // isVisibleTo(&window) asks whether the tool bar would show with the window, so
                // the value stays right while the window itself is being hidden.
                tree.writeInteger(key, "isVisible", toolBar->isVisibleTo(&window) ? 1 : 0);
                writeBounds(tree, key, *toolBar);
                tree.writeString(key, "DockName", dockNameOf(window.toolBarArea(toolBar)));
            }
            for (const auto& [name, dock] : parts.Windows) {
                const std::string key = root + "\\Form\\" + name;
                tree.writeInteger(key, "isVisible", dock->isVisibleTo(&window) ? 1 : 0);
                tree.writeInteger(key, "isFloat", dock->isFloating() ? 1 : 0);
                writeBounds(tree, key, *dock);
            }
            // Without a SplitPos reader no split is written and any value stored before stays.
            if (parts.SplitPos)
                tree.writeInteger(root + "\\Form\\TrgInspForm", "SplitPos", parts.SplitPos());
        });
    } catch (const std::exception&) {
        // Not stored: the next designer starts from what was stored before.
    }
}

}  // namespace orvane
