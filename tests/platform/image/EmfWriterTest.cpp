// EmfWriterTest.cpp: a picture written as an enhanced metafile reads back through the metafile
// reader with the frame asked for, its records framed as the format wants, and plays onto a
// canvas as the same pixels stretched into the target; pictures it cannot hold are refused.
#include "platform/image/EmfWriter.h"
#include "platform/image/ImageError.h"
#include "platform/image/WindowsMetafile.h"

#include "platform/canvas/QtCanvas.h"

#include "ImageTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvane::image {
namespace {

using namespace testing;

std::uint32_t u32At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return bytes[offset] | (bytes[offset + 1] << 8) | (bytes[offset + 2] << 16) |
           (static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

// Four quarters: red top left, green top right, blue bottom left, yellow bottom right.
canvas::RasterImage quarters(int width, int height) {
    canvas::RasterImage picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2, bottom = y >= height / 2;
            picture.setPixel(
                x, y,
                !bottom ? (right ? 0xFF00FF00 : 0xFFFF0000) : (right ? 0xFFFFFF00 : 0xFF0000FF));
        }
    return picture;
}

TEST(EmfWriter, ReadsBackWithItsFrameAndRecords) {
    const std::vector<std::uint8_t> bytes = writeEnhancedMetafile(quarters(40, 30), 200, 120);
    // Header, stretch-bitmap record, end of file; the header's size field is the whole file.
    ASSERT_GE(bytes.size(), 108u);
    EXPECT_EQ(u32At(bytes, 0), 1u);
    EXPECT_EQ(u32At(bytes, 48), bytes.size());
    EXPECT_EQ(u32At(bytes, 52), 3u);
    const std::uint32_t headerSize = u32At(bytes, 4);
    EXPECT_EQ(u32At(bytes, headerSize), 81u);
    const std::uint32_t bitsRecordSize = u32At(bytes, headerSize + 4);
    EXPECT_EQ(bitsRecordSize % 4, 0u);
    EXPECT_EQ(headerSize + bitsRecordSize + 20, bytes.size());
    EXPECT_EQ(u32At(bytes, bytes.size() - 20), 14u);
    EXPECT_EQ(u32At(bytes, bytes.size() - 4), 20u);

    const WindowsMetafile metafile = WindowsMetafile::fromBytes(bytes);
    EXPECT_EQ(metafile.format(), MetafileFormat::Enhanced);
    EXPECT_EQ(metafile.frame().width(), 200);
    EXPECT_EQ(metafile.frame().height(), 120);
    EXPECT_EQ(metafile.pixelSize(), (canvas::Size{200, 120}));
}

TEST(EmfWriter, PlaysAsThePictureStretchedIntoTheTarget) {
    const WindowsMetafile metafile =
        WindowsMetafile::fromBytes(writeEnhancedMetafile(quarters(40, 30), 200, 120));
    QImage image = whiteImage(300, 200);
    MetafilePlayResult result;
    {
        canvas::QtCanvas canvas(image);
        result = metafile.play(canvas, canvas::Rect{50, 40, 250, 160});
    }
    EXPECT_EQ(result.drawnRecords, 1u);
    EXPECT_FALSE(result.placeholderDrawn);
    EXPECT_EQ(rgbAt(image, 60, 50), "#ff0000");
    EXPECT_EQ(rgbAt(image, 240, 50), "#00ff00");
    EXPECT_EQ(rgbAt(image, 60, 150), "#0000ff");
    EXPECT_EQ(rgbAt(image, 240, 150), "#ffff00");
    EXPECT_EQ(rgbAt(image, 45, 100), "#ffffff");  // nothing outside the target
    EXPECT_EQ(rgbAt(image, 255, 100), "#ffffff");
    EXPECT_EQ(rgbAt(image, 150, 35), "#ffffff");
    EXPECT_EQ(rgbAt(image, 150, 165), "#ffffff");
}

TEST(EmfWriter, RefusesWhatItCannotHold) {
    EXPECT_THROW(writeEnhancedMetafile(canvas::RasterImage(), 10, 10), std::invalid_argument);
    EXPECT_THROW(writeEnhancedMetafile(quarters(4, 4), 0, 10), std::invalid_argument);
    EXPECT_THROW(writeEnhancedMetafile(quarters(4, 4), 10, -3), std::invalid_argument);
    EXPECT_THROW(writeEnhancedMetafile(canvas::RasterImage(5000, 5000), 100, 100), ImageError);
}

}  // namespace
}  // namespace orvane::image
