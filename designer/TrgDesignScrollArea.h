// TrgDesignScrollArea.h: the scrolling area that holds the design surface: it places the
// surface 10 pixels below its top and, by PagePosition, at the left, in the middle or at the
// right (at the left whenever the surface is wider than the area), and scrolls over it with
// 10 pixels to spare below and at the right.
//
//     TrgDesignScrollArea area;
//     area.Surface().SetPage(page);
//
// While a drag goes on the surface, the area scrolls so that the pointer stays visible; Page Up
// and Page Down on the surface scroll it by 200 pixels, the mouse wheel by 8 a notch.
//
// Not here: the surface (TrgDesignSurface.h), the dialog window a dialog page is designed in.
#pragma once

#include "designer/TrgDesignSurface.h"

#include <QScrollArea>

namespace orvane {

// Where the surface sits across the scrolling area.
enum class DesignPagePosition { Left = 3, Right = 4, Center = 5 };

class TrgDesignScrollArea : public QScrollArea {
public:
    explicit TrgDesignScrollArea(QWidget* parent = nullptr);

    TrgDesignSurface& Surface() { return *surface_; }

    DesignPagePosition PagePosition = DesignPagePosition::Center;

    // Places the surface for the area's current width and the surface's size.
    void LayoutSurface();
    // Takes the surface back after it was shown elsewhere (a dialog page's window).
    void HoldSurface();

    // The surface's left edge for a visible width of `clientWidth`: 10 when the surface does
    // not fit (clientWidth − 11 < its width) or PagePosition is Left, else centred or 11
    // pixels from the right edge.
    static int SurfaceLeft(int clientWidth, int surfaceWidth, DesignPagePosition position);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The wheel scrolls by 8 pixels a notch.
    void wheelEvent(QWheelEvent* event) override;

private:
    QWidget* canvas_;  // the scrolled widget, the surface's parent
    TrgDesignSurface* surface_;
};

}  // namespace orvane
