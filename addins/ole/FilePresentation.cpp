// FilePresentation.cpp: the picture of an embedded file: decoded, rendered by poppler, or drawn.
#include "addins/ole/FilePresentation.h"

#include "platform/gui/Application.h"
#include "platform/image/ImageError.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace orvane {
namespace {

// Pages larger than this many pixels are rendered at a lower resolution.
constexpr double kMaxRenderedPixels = 4096.0 * 4096.0;

canvas::RasterImage rasterOf(const QImage& source) {
    // Converting to ARGB32 gives 4 bytes per pixel, matching the 32-bit raster pixels. The copy
    // runs row by row because the raster is packed at width × 4 bytes per row.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    canvas::RasterImage raster(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(raster.pixels.data() + std::size_t(y) * std::size_t(image.width()),
                    image.constScanLine(y), std::size_t(image.width()) * 4);
    return raster;
}

bool isAcceptable(int width, int height) {
    // The product is taken in 64 bits so that sides like 50000 × 50000 (2.5e9) cannot overflow int
    // before the limit is checked.
    return width > 0 && height > 0 && width <= canvas::RasterImage::kMaxSide &&
           height <= canvas::RasterImage::kMaxSide &&
           std::int64_t(width) * height <= canvas::RasterImage::kMaxPixels;
}

void ignorePopplerMessage(const std::string&, void*) {}

// The first page of a PDF document on white, or an empty picture when poppler cannot read it.
image::Picture pdfFirstPage(std::span<const std::uint8_t> data) {
    // load_from_raw_data takes an int length, so larger inputs are refused rather than truncated.
    if (data.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return {};
    // Damaged documents are expected here; poppler's complaints would only be noise.
    poppler::set_debug_error_function(ignorePopplerMessage, nullptr);
    // poppler reads the bytes while it renders; `data` outlives the document.
    const std::unique_ptr<poppler::document> document(poppler::document::load_from_raw_data(
        reinterpret_cast<const char*>(data.data()), static_cast<int>(data.size())));
    // Locked (password-protected) or empty documents yield an empty picture, which the caller
    // turns into a card.
    if (!document || document->is_locked() || document->pages() < 1) return {};
    const std::unique_ptr<poppler::page> page(document->create_page(0));
    if (!page) return {};
    const poppler::rectf box = page->page_rect();  // in points
    const double area = box.width() * box.height();
    // Written as !(area > 0) so a NaN area is rejected as well as zero or negative.
    if (!(area > 0)) return {};
    double dpi = kPdfPresentationDpi;
    const double pixels = area * (dpi / 72) * (dpi / 72);
    // Scaling by the square root shrinks each side by that factor, so a page of four times the
    // limit renders at half the dpi, and its pixel count lands back at the limit.
    if (pixels > kMaxRenderedPixels) dpi *= std::sqrt(kMaxRenderedPixels / pixels);
    poppler::page_renderer renderer;
    renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
    renderer.set_paper_color(0xFFFFFFFF);
    const poppler::image rendered = renderer.render_page(page.get(), dpi, dpi);
    // The copy below assumes 4-byte ARGB pixels, so any other format is refused along with sizes
    // the raster cannot hold.
    if (!rendered.is_valid() || rendered.format() != poppler::image::format_argb32 ||
        !isAcceptable(rendered.width(), rendered.height()))
        return {};
    canvas::RasterImage raster(rendered.width(), rendered.height());
    for (int y = 0; y < rendered.height(); ++y) {
        const char* row = rendered.const_data() + std::size_t(y) * rendered.bytes_per_row();
        std::uint32_t* target = raster.pixels.data() + std::size_t(y) * rendered.width();
        std::memcpy(target, row, std::size_t(rendered.width()) * 4);
        for (int x = 0; x < rendered.width(); ++x) target[x] |= 0xFF000000;  // on white paper
    }
    // The raster keeps the resolution it was rendered at, reduced when the page was large.
    raster.dpiX = raster.dpiY = dpi;
    return image::Picture::fromRaster(raster, image::PictureKind::Bitmap);
}

// A card: a document symbol with a folded corner, and the file's name beside it.
image::Picture fileCard(std::string_view label) {
    gui::ensureApplication();  // the name is drawn in one of the application's fonts
    // A fixed 320 × 72 card with a grey 1-pixel border.
    QImage image(320, 72, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(96, 96, 96), 1));
    painter.drawRect(0, 0, image.width() - 1, image.height() - 1);
    const QPolygon page({{14, 12}, {38, 12}, {48, 22}, {48, 60}, {14, 60}});
    painter.setBrush(QColor(240, 240, 240));
    painter.drawPolygon(page);
    painter.drawPolyline(QPolygon({{38, 12}, {38, 22}, {48, 22}}));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(14);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The name is elided in the middle to about twice the box width, then wrapped at any
    // character, so long names fill up to two lines.
    const QRect textBox(60, 8, image.width() - 68, image.height() - 16);
    const QString name = QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWrapAnywhere,
                     painter.fontMetrics().elidedText(name, Qt::ElideMiddle, textBox.width() * 2));
    painter.end();
    return image::Picture::fromRaster(rasterOf(image), image::PictureKind::Bitmap);
}

bool startsWith(std::span<const std::uint8_t> data, std::string_view prefix) {
    // Compares raw bytes, so a file shorter than the prefix never matches.
    return data.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), data.begin(),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

}  // namespace

image::Picture RenderFilePresentation(std::string_view label, std::span<const std::uint8_t> data) {
    // Kinds that Picture recognises are decoded directly; a decode failure reported as ImageError
    // falls back to the card, and other exceptions propagate.
    if (image::Picture::detectKind(data) != image::PictureKind::None) {
        try {
            return image::Picture::fromBytes(std::vector<std::uint8_t>(data.begin(), data.end()));
        } catch (const image::ImageError&) {
            return fileCard(label);
        }
    }
    // A PDF is recognised by its "%PDF-" signature; a first page that cannot be rendered also
    // gives the card.
    if (startsWith(data, "%PDF-")) {
        image::Picture page = pdfFirstPage(data);
        return page.isEmpty() ? fileCard(label) : page;
    }
    // Other picture files Qt reads (PNG, GIF, TIFF, ...).
    if (data.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        const QImage image = QImage::fromData(data.data(), static_cast<int>(data.size()));
        if (!image.isNull() && isAcceptable(image.width(), image.height()))
            return image::Picture::fromRaster(rasterOf(image), image::PictureKind::Bitmap);
    }
    // Data that nothing could read, or whose size is not acceptable, is shown as the file's card.
    return fileCard(label);
}

}  // namespace orvane
