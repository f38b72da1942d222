// FormPlacement.cpp: window placement read from and written to the user's settings.
#include "preview/FormPlacement.h"

#include "platform/gui/RegistryRoot.h"
#include "platform/registry/Registry.h"

#include <QRect>
#include <QWidget>

#include <exception>

namespace orvane {
namespace {

// Lengths a stored size may have; anything else is damage, not a window.
constexpr int kSmallestSide = 100;
// Stored sides count only from 100 to 32768 pixels inclusive; stored positions only strictly
// between -32768 and 32768.
constexpr int kLargestSide = 1 << 15;
constexpr int kFarthestPosition = 1 << 15;

// The same path StoreFormPlacement builds, under the current user's hive; the two must agree for a
// stored placement to come back.
registry::RegistryKey formKey(const std::string& className) {
    return registry::Registry(registry::Hive::CurrentUser)
        .key(RegistryRoot() + "\\Form\\" + className);
}

}  // namespace

bool RestoreFormPlacement(QWidget& window, const std::string& className) {
    try {
        // Every value is read before the window is moved or resized, so a read that throws leaves
        // the window as it was and returns true.
        const registry::RegistryKey key = formKey(className);
        const QRect current = window.geometry();
        // A missing value defaults to the current geometry, so it passes its check whenever the
        // current geometry does and changes nothing.
        const int x = key.readInteger("XPosition", current.x());
        const int y = key.readInteger("YPosition", current.y());
        const int width = key.readInteger("Width", current.width());
        const int height = key.readInteger("Height", current.height());
        // Position and size are judged apart: a stored x of 40000 drops the move, while a stored
        // 800 x 600 is still applied.
        const bool positionTaken = x > -kFarthestPosition && x < kFarthestPosition &&
                                   y > -kFarthestPosition && y < kFarthestPosition;
        const bool sizeTaken = width >= kSmallestSide && width <= kLargestSide &&
                               height >= kSmallestSide && height <= kLargestSide;
        if (positionTaken) window.move(x, y);
        if (sizeTaken) window.resize(width, height);
        // With nothing stored the default of 1 reports maximized; the caller does the maximizing.
        return key.readInteger("Maximized", 1) != 0;
    } catch (const std::exception&) {
        return true;
    }
}

// The geometry is taken before the try, so only the settings write can end in the catch.
void StoreFormPlacement(const QWidget& window, const std::string& className) {
    const bool maximized = window.isMaximized();
    // When maximized, the normal-state bounds are stored, so a restore places the unmaximized
    // window and "Maximized" carries the state on its own.
    const QRect bounds = maximized ? window.normalGeometry() : window.geometry();
    try {
        registry::Registry(registry::Hive::CurrentUser).update([&](registry::RegistryTree& tree) {
            const std::string key = RegistryRoot() + "\\Form\\" + className;
            tree.writeInteger(key, "XPosition", bounds.x());
            tree.writeInteger(key, "YPosition", bounds.y());
            tree.writeInteger(key, "Width", bounds.width());
            tree.writeInteger(key, "Height", bounds.height());
            tree.writeInteger(key, "Maximized", maximized ? 1 : 0);
        });
    } catch (const std::exception&) {
        // Not stored; the window opens where it did before.
    }
}

}  // namespace orvane
