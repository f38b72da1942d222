// ExportPictures.cpp: pictures turned into bitmap files for the export filters.
#include "output/ExportPictures.h"

#include "platform/canvas/QtCanvas.h"
#include "platform/canvas/RasterImage.h"
#include "platform/gui/Application.h"

#include <QImage>

namespace orvane {

// The size check below keeps empty, sizeless and oversized pictures out: a drawn picture needs a
// positive width and height of at most RasterImage::kMaxSide each, else the result is empty.
std::vector<std::uint8_t> BitmapFileOf(const image::Picture& picture) {
    if (picture.kind() == image::PictureKind::Bitmap) return picture.bytes();
    if (const canvas::RasterImage* raster = picture.raster())
        return image::Picture::fromRaster(*raster, image::PictureKind::Bitmap).bytes();
    const canvas::Size size = picture.size();
    if (picture.isEmpty() || size.width <= 0 || size.height <= 0 ||
        size.width > canvas::RasterImage::kMaxSide || size.height > canvas::RasterImage::kMaxSide)
        return {};
    // A metafile is played onto a white sheet of its natural size.
    gui::ensureApplication();
    QImage image(size.width, size.height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The canvas lives only inside this block, so its drawing is over before the scan lines
        // are copied.
        canvas::QtCanvas canvas(image);
        picture.draw(canvas, canvas::Rect{0, 0, size.width, size.height});
    }
    canvas::RasterImage raster(size.width, size.height);
    for (int y = 0; y < size.height; ++y) {
        // Each ARGB32 pixel is one 32-bit value, so a scan line is read as an array of width
        // values and passed pixel by pixel to the raster.
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < size.width; ++x) raster.setPixel(x, y, line[x]);
    }
    return image::Picture::fromRaster(raster, image::PictureKind::Bitmap).bytes();
}

}  // namespace orvane
