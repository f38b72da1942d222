// PagePainting.cpp: the page area drawn into a picture at device resolution, then put on the
// widget: background, sheets, page objects, the frame of a find.
#include "preview/PagePainting.h"

#include "engine/core/prepared/TrgEMFPages.h"
#include "platform/canvas/QtCanvas.h"
#include "platform/canvas/Region.h"
#include "preview/PageLayout.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QSize>

#include <algorithm>
#include <cmath>
#include <exception>

namespace orvane {
namespace {

// Pages lying farther below the top of the area than this are never materialised (unless the
// area itself is taller).
constexpr std::int32_t kMaterialiseDepth = 2000;

constexpr canvas::Color kBackgroundGrey = 0x808080;

// Widget pixels of the painted part to pixels of its picture.
class DeviceMapping {
public:
    DeviceMapping(const QRect& area, double ratio) : area_(area), ratio_(ratio) {}

    std::int32_t x(std::int32_t widgetX) const { return scale(widgetX - area_.left()); }
    std::int32_t y(std::int32_t widgetY) const { return scale(widgetY - area_.top()); }
    canvas::Rect rect(const canvas::Rect& r) const {
        return {x(r.left), y(r.top), x(r.right), y(r.bottom)};
    }
    double ratio() const { return ratio_; }

private:
    std::int32_t scale(std::int32_t length) const {
        return static_cast<std::int32_t>(RoundHalfEven(length * ratio_));
    }

    QRect area_;
    double ratio_;
};

canvas::Rect toRect(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }
QRect toQRect(const canvas::Rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

canvas::Rect moved(const canvas::Rect& r, canvas::Point by) {
    return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

// A sheet: white, a black border on its outermost pixels, and a shadow line just outside its
// right and bottom edges; border and shadow `line` device pixels thick (one screen pixel).
void drawSheet(canvas::Canvas& canvas, const canvas::Rect& sheet, std::int32_t line) {
    const auto [left, top, right, bottom] = sheet;
    canvas.setBrush(canvas::Brush{canvas::kColorWhite, canvas::BrushStyle::Solid});
    canvas.fillRect(sheet);
    canvas.setBrush(canvas::Brush{canvas::kColorBlack, canvas::BrushStyle::Solid});
    for (const canvas::Rect& edge :
         {canvas::Rect{left, top, right, top + line},
          canvas::Rect{left, bottom - line, right, bottom},
          canvas::Rect{left, top, left + line, bottom},
          canvas::Rect{right - line, top, right, bottom},
          canvas::Rect{right, top + line, right + line, bottom + line},
          canvas::Rect{left + line, bottom, right + line, bottom + line}})
        canvas.fillRect(edge);
}

}  // namespace

std::vector<std::string> PaintPageArea(QPainter& painter, const QRegion& region, const QSize& size,
                                       const TrgPageAreaView& view, double pixelRatio) {
    const QRect area = region.boundingRect().intersected(QRect(QPoint(0, 0), size));
    if (area.isEmpty()) return {};
    const double ratio = std::max(1.0, pixelRatio);
    const DeviceMapping device(area, ratio);

    QImage picture(int(std::ceil(area.width() * ratio)), int(std::ceil(area.height() * ratio)),
                   QImage::Format_RGB32);
    std::vector<std::string> failures;
    {
        QPainter picturePainter(&picture);
        const auto dpi = static_cast<std::int32_t>(RoundHalfEven(96 * ratio));
        canvas::QtCanvas canvas(picturePainter, canvas::CanvasKind::Screen,
                                {picture.width(), picture.height()}, dpi, dpi);
        canvas.setBrush(canvas::Brush{kBackgroundGrey, canvas::BrushStyle::Solid});
        canvas.fillRect({0, 0, picture.width(), picture.height()});

        // The canvas skips objects outside what is being painted.
        std::vector<canvas::Rect> painted;
        for (const QRect& r : region) painted.push_back(device.rect(toRect(r)));
        canvas.setClipRegion(canvas::Region::fromRects(painted));

        TrgEMFPages* pages = view.Pages;
        const int count = pages != nullptr ? pages->Count() : 0;
        const std::int32_t depth = std::max(kMaterialiseDepth, std::int32_t(size.height()));
        // A page on screen keeps its objects; of those, the ones meeting the painted part are
        // drawn.
        std::vector<bool> drawn(std::size_t(count), false);
        for (int i = 0; i < count; ++i) {
            TrgPreparedPage& page = (*pages)[i];
            const canvas::Rect onScreen = moved(page.PreviewRect, view.Offset);
            page.KeepObjects = onScreen.top <= depth && onScreen.bottom >= 0 &&
                               onScreen.left < size.width() && onScreen.right >= 0;
            drawn[std::size_t(i)] = page.KeepObjects && region.intersects(toQRect(onScreen));
            if (drawn[std::size_t(i)])
                drawSheet(canvas, device.rect(onScreen), std::int32_t(std::floor(ratio)));
        }
        for (int i = 0; i < count; ++i) {
            TrgPreparedPage& page = (*pages)[i];
            if (!page.KeepObjects) {
                pages->DrawPage(i, canvas, {});  // releases the page's objects
                continue;
            }
            if (!drawn[std::size_t(i)]) continue;
            const canvas::Rect sheet = device.rect(moved(page.PreviewRect, view.Offset));
            const canvas::Rect content = PageContentRect(sheet, page.Metrics, page.Margins,
                                                         page.UseMargins, view.Zoom * ratio);
            canvas.save();
            try {
                pages->DrawPage(i, canvas, content);
            } catch (const std::exception& error) {
                failures.push_back(error.what());
            }
            canvas.restore();
            if (view.Highlight && view.Highlight->Page == i) {
                const canvas::Size sheetSize{page.Metrics.SheetWidth, page.Metrics.SheetHeight};
                canvas.invertRect(PageUnitsToScreen(view.Highlight->Bounds, content, sheetSize));
            }
        }
    }
    picture.setDevicePixelRatio(ratio);
    painter.drawImage(area.topLeft(), picture);
    return failures;
}

}  // namespace orvane
