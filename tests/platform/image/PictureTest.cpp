// PictureTest.cpp: pictures: the kind told by content, loading as a declared kind, saving the
// bytes as they came, natural sizes, encoding decoded images, and drawing on a canvas.
#include "platform/image/ImageCodecs.h"
#include "platform/image/ImageError.h"
#include "platform/image/Picture.h"

#include "platform/canvas/QtCanvas.h"

#include "ImageTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orvane::image {
namespace {

using namespace testing;

std::vector<std::uint8_t> sampleBmp() { return encodeBmp(gradient(6, 4), 24); }

// Each case is fed through a stream, so the kind comes from the content alone. The metafiles'
// expected {96, 48} follows from their frames: 1440 x 720 at 1440 units per inch, and 2540 x 1270
// in hundredths of a millimetre, are both 1 x 0.5 inch, which is 96 x 48 at 96 per inch.
TEST(Picture, TellsTheKindByContentAndKeepsTheBytes) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        PictureKind kind;
        canvas::Size size;
    };
    const std::vector<Case> cases = {
        {"bitmap", sampleBmp(), PictureKind::Bitmap, {6, 4}},
        {"JPEG", encodeJpeg(gradient(9, 5), 80), PictureKind::Jpeg, {9, 5}},
        {"icon", encodeIco(gradient(16, 8, true)), PictureKind::Icon, {16, 8}},
        {"placeable metafile",
         WmfWriter(true, 0, 0, 1440, 720, 1440).finish(),
         PictureKind::Metafile,
         {96, 48}},
        {"enhanced metafile",
         EmfWriter(0, 0, 2540, 1270).finish(),
         PictureKind::Metafile,
         {96, 48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Picture::detectKind(c.bytes), c.kind);
        std::istringstream stream(std::string(c.bytes.begin(), c.bytes.end()));
        const Picture picture = Picture::fromStream(stream);
        EXPECT_EQ(picture.kind(), c.kind);
        EXPECT_EQ(picture.size(), c.size);
        EXPECT_EQ(picture.bytes(), c.bytes);
        // Exactly one of raster and metafile is set: every kind here but Metafile decodes to a
        // raster.
        EXPECT_EQ(picture.raster() != nullptr, c.kind != PictureKind::Metafile);
        EXPECT_EQ(picture.metafile() != nullptr, c.kind == PictureKind::Metafile);
        // Saving writes back the bytes as loaded, byte for byte, not a re-encoding of the decoded
        // image.
        std::ostringstream saved;
        picture.save(saved);
        EXPECT_EQ(saved.str(), std::string(c.bytes.begin(), c.bytes.end()));
    }
}

// Empty data and a GIF header both fail detection with the same message.
TEST(Picture, RefusesUnknownDataAndDataOfAnotherKindThanDeclared) {
    for (const std::vector<std::uint8_t>& bytes :
         {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{'G', 'I', 'F', '8', '9', 'a'}}) {
        try {
            Picture::fromBytes(bytes);
            ADD_FAILURE() << "loaded";
        } catch (const ImageError& error) {
            EXPECT_STREQ(error.what(), "Unknown picture format");
        }
    }
    // A field declared to hold a JPEG image that holds a bitmap.
    try {
        // A declared kind overrides detection, so bitmap bytes are refused with the JPEG message
        // rather than loaded as a bitmap.
        Picture::fromBytes(sampleBmp(), PictureKind::Jpeg);
        ADD_FAILURE() << "loaded";
    } catch (const ImageError& error) {
        EXPECT_STREQ(error.what(), "JPEG image is not valid");
    }
    // A damaged bitmap is refused when it is loaded, not when it is drawn.
    auto damaged = sampleBmp();
    damaged.resize(damaged.size() - 10);
    EXPECT_THROW(Picture::fromBytes(damaged), ImageError);
    // With PictureKind::None, even valid bitmap bytes give an empty picture.
    EXPECT_TRUE(Picture::fromBytes(sampleBmp(), PictureKind::None).isEmpty());
}

// Bitmap and Icon round-trip the pixels exactly, alpha included. JPEG is lossy, so quality 95 is
// only held within 24 per channel. A Metafile cannot be made from pixels, and this throws
// std::invalid_argument rather than ImageError.
TEST(Picture, EncodesDecodedImagesInTheRequestedKind) {
    const canvas::RasterImage opaque = gradient(8, 8);
    const canvas::RasterImage translucent = gradient(8, 8, true);
    EXPECT_EQ(Picture::fromRaster(opaque, PictureKind::Bitmap).raster()->pixels, opaque.pixels);
    EXPECT_EQ(Picture::fromRaster(translucent, PictureKind::Bitmap).raster()->pixels,
              translucent.pixels);
    EXPECT_EQ(Picture::fromRaster(translucent, PictureKind::Icon).raster()->pixels,
              translucent.pixels);
    const Picture jpeg = Picture::fromRaster(opaque, PictureKind::Jpeg, 95);
    EXPECT_EQ(jpeg.kind(), PictureKind::Jpeg);
    EXPECT_LE(largestChannelDifference(*jpeg.raster(), opaque), 24);
    EXPECT_THROW(Picture::fromRaster(opaque, PictureKind::Metafile), std::invalid_argument);
}

// The 2 x 1 image is stretched into the 20 x 10 target starting at (10, 5), so each source pixel
// covers 10 columns: x 10 to 19 red, x 20 to 29 blue. Points 12 and 28 fall inside each half, and
// points 5 and row 2 fall outside the target.
TEST(Picture, DrawsStretchedIntoItsTarget) {
    canvas::RasterImage twoColours(2, 1);
    twoColours.setPixel(0, 0, 0xFFFF0000);
    twoColours.setPixel(1, 0, 0xFF0000FF);
    const Picture picture = Picture::fromRaster(twoColours, PictureKind::Bitmap);
    QImage image = whiteImage(40, 20);
    {
        canvas::QtCanvas canvas(image);
        picture.draw(canvas, {10, 5, 30, 15});
        Picture().draw(canvas, {0, 0, 40, 20});  // an empty picture draws nothing
    }
    EXPECT_EQ(rgbAt(image, 12, 10), "#ff0000");
    EXPECT_EQ(rgbAt(image, 28, 10), "#0000ff");
    EXPECT_EQ(rgbAt(image, 5, 10), "#ffffff");
    EXPECT_EQ(rgbAt(image, 20, 2), "#ffffff");
}

}  // namespace
}  // namespace orvane::image
