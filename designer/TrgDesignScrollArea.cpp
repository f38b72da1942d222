// TrgDesignScrollArea.cpp: placing the surface and scrolling over it.
#include "designer/TrgDesignScrollArea.h"

#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace orvane {
namespace {

// The surface's distance from the top of the canvas.
constexpr int kSurfaceTop = 10;
constexpr int kSpare = 10;  // below and right of the surface

}  // namespace

TrgDesignScrollArea::TrgDesignScrollArea(QWidget* parent)
    : QScrollArea(parent), canvas_(new QWidget), surface_(new TrgDesignSurface(canvas_)) {
    // The canvas is not resized to fit the viewport; LayoutSurface sets its size itself.
    setWidgetResizable(false);
    setBackgroundRole(QPalette::Dark);
    setWidget(canvas_);
    surface_->ScrollVertically = [this](int dy) {
        // The scroll bar clamps the new value to its range.
        verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
    };
    surface_->KeepVisible = [this](QPoint at) {
        // `at` is in surface coordinates; ensureVisible needs a point in the scrolled canvas.
        const QPoint inCanvas = surface_->mapTo(canvas_, at);
        ensureVisible(inCanvas.x(), inCanvas.y(), 0, 0);
    };
    surface_->installEventFilter(this);  // a new page gives the surface a new size
}

bool TrgDesignScrollArea::eventFilter(QObject* watched, QEvent* event) {
    // The event is still passed on, so the surface gets its own resize handling.
    if (watched == surface_ && event->type() == QEvent::Resize) LayoutSurface();
    return QScrollArea::eventFilter(watched, event);
}

int TrgDesignScrollArea::SurfaceLeft(int clientWidth, int surfaceWidth,
                                     DesignPagePosition position) {
    // For example, with clientWidth 800 and a surface 600 wide: centred gives (800 − 600) / 2 =
    // 100, and right gives 800 − 600 − 11 = 189. With clientWidth 600, 589 < 600, so the result is
    // 10.
    if (clientWidth - 11 < surfaceWidth || position == DesignPagePosition::Left) return 10;
    if (position == DesignPagePosition::Center) return (clientWidth - surfaceWidth) / 2;
    return clientWidth - surfaceWidth - 11;
}

void TrgDesignScrollArea::LayoutSurface() {
    const int clientWidth = viewport()->width();
    const int left = SurfaceLeft(clientWidth, surface_->width(), PagePosition);
    surface_->move(left, kSurfaceTop);
    // The canvas is never smaller than the viewport, so no scroll bar appears while the surface
    // and its spare fit.
    canvas_->resize(std::max(clientWidth, left + surface_->width() + kSpare),
                    std::max(viewport()->height(), kSurfaceTop + surface_->height() + kSpare));
}

void TrgDesignScrollArea::HoldSurface() {
    // If the surface is already on the canvas, nothing is done.
    if (surface_->parentWidget() == canvas_) return;
    surface_->setParent(canvas_);
    surface_->show();
    LayoutSurface();
}

void TrgDesignScrollArea::wheelEvent(QWheelEvent* event) {
    constexpr int kPixelsPerNotch = 8;
    // One notch is 120; integer division makes 240 two notches and anything under 120 none.
    const QPoint notches = event->angleDelta() / 120;
    // Shift, or a purely sideways wheel, scrolls across instead of up and down.
    QScrollBar* bar = (event->modifiers() & Qt::ShiftModifier) || notches.y() == 0
                          ? horizontalScrollBar()
                          : verticalScrollBar();
    const int delta = notches.y() != 0 ? notches.y() : notches.x();
    // The delta is subtracted, so turning the wheel away from the user scrolls up.
    bar->setValue(bar->value() - delta * kPixelsPerNotch);
    event->accept();
}

void TrgDesignScrollArea::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // The base class runs first so the viewport already has its new size when the surface is
    // placed.
    LayoutSurface();
}

}  // namespace orvane
