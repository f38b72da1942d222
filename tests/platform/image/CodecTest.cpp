// CodecTest.cpp: BMP, icon and JPEG files: round trips, the BMP variants other writers make,
// and damaged or hostile files, which must give the image kind's error and nothing worse.
#include "platform/image/ImageCodecs.h"
#include "platform/image/ImageError.h"

#include "ImageTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace orvane::image {
namespace {

using namespace testing;

// Pixels are 32-bit words with alpha in the top byte, as the 0xFF000000 masks below rely on.
constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF,
                        kWhite = 0xFFFFFFFF;

TEST(BmpCodec, RoundTripsAt24And32Bits) {
    // At 24 bits, 13 pixels make 39-byte rows, which are padded to 40.
    const canvas::RasterImage opaque = gradient(13, 7);  // odd width: padded rows
    EXPECT_EQ(decodeBmp(encodeBmp(opaque, 24)).pixels, opaque.pixels);
    const canvas::RasterImage translucent = gradient(13, 7, true);
    // At 32 bits the fourth byte carries alpha, so translucent pixels round-trip exactly.
    EXPECT_EQ(decodeBmp(encodeBmp(translucent, 32)).pixels, translucent.pixels);
    // 24 bits drop the alpha and give an opaque picture.
    const canvas::RasterImage dropped = decodeBmp(encodeBmp(translucent, 24));
    // Only the alpha byte changes: the colour channels survive and alpha is forced to 0xFF.
    EXPECT_EQ(dropped.pixel(3, 2), translucent.pixel(3, 2) | 0xFF000000);
    // The output depth must be 24 or 32; 16 throws invalid_argument.
    EXPECT_THROW(encodeBmp(opaque, 16), std::invalid_argument);
}

// bmpFile takes width, height, bits per pixel, compression code (0 none, 1 RLE8, 2 RLE4, 3 bit
// fields), palette, pixel bytes and optional masks; each variant must decode to the expected
// 3-wide picture.
TEST(BmpCodec, ReadsTheVariantsOtherWritersMake) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        std::vector<std::uint32_t> expected;  // 3 x 2 pixels, top row first
    };
    // Palette entries carry no alpha, yet decoded pixels are opaque, so entry 0 comes out as
    // 0xFF000000.
    const std::vector<std::uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    // Top row red, green, blue; bottom row blue, red, opaque black.
    const std::vector<std::uint32_t> picture = {kRed, kGreen, kBlue, kBlue, kRed, 0xFF000000};
    // Rows are stored bottom-up unless the height is negative.
    const std::vector<Case> cases = {
        {"8-bit palette", bmpFile(3, 2, 8, 0, palette, {3, 1, 0, 0, 1, 2, 3, 0}), picture},
        {"8-bit top-down", bmpFile(3, -2, 8, 0, palette, {1, 2, 3, 0, 3, 1, 0, 0}), picture},
        {"4-bit palette", bmpFile(3, 2, 4, 0, palette, {0x31, 0x00, 0, 0, 0x12, 0x30, 0, 0}),
         picture},
        {"1-bit palette",
         bmpFile(3, 2, 1, 0, {0x0000FF, 0xFF0000}, {0x40, 0, 0, 0, 0xA0, 0, 0, 0}),
         {kRed, kBlue, kRed, kBlue, kRed, kBlue}},
        // RLE8: a padded literal and end of line; then a run and a move that skips a pixel
        // (left at palette entry 0), and the end.
        {"RLE8",
         bmpFile(3, 2, 8, 1, palette, {0, 3, 3, 1, 2, 0, 0, 0, 2, 1, 0, 2, 1, 0, 0, 1}),
         {kRed, kRed, 0xFF000000, kBlue, kRed, kGreen}},
        {"RLE4", bmpFile(3, 2, 4, 2, palette, {0, 3, 0x31, 0x00, 0, 0, 0, 3, 0x12, 0x30, 0, 1}),
         picture},
        {"16-bit 5-5-5",
         bmpFile(3, 1, 16, 0, {}, {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0, 0}),
         {kRed, kGreen, kBlue}},
        {"16-bit bit fields 5-6-5",
         bmpFile(3, 1, 16, 3, {}, {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0, 0},
                 {0xF800, 0x07E0, 0x001F}),
         {kRed, kGreen, kBlue}},
        // The fourth bytes of these 32-bit rows are all zero: an opaque picture.
        {"32-bit without alpha",
         bmpFile(3, 1, 32, 0, {}, {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0}),
         {kRed, kGreen, kBlue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const canvas::RasterImage image = decodeBmp(c.file);
        ASSERT_EQ(image.width, 3);
        // Height comes from the expected list at three pixels per row, so the one-row 16- and
        // 32-bit cases are checked too.
        ASSERT_EQ(image.height, static_cast<int>(c.expected.size() / 3));
        EXPECT_EQ(image.pixels, c.expected);
    }
}

TEST(BmpCodec, RefusesDamagedAndHostileFiles) {
    const std::vector<std::uint32_t> palette = {0, 0xFFFFFF};
    // Overwrites a 32-bit little-endian field in a copy of the file; the offsets used are the BMP
    // header's pixel-data offset (10), header size (14), width (18), height (22) and colours used
    // (46).
    auto withHeaderField = [](std::vector<std::uint8_t> file, std::size_t offset,
                              std::uint32_t value) {
        for (int i = 0; i < 4; ++i) file[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
        return file;
    };
    // 2 x 2 at 8 bits: each row's 2 bytes are padded to 4, giving 8 pixel bytes.
    const auto valid = bmpFile(2, 2, 8, 0, palette, std::vector<std::uint8_t>(8, 1));
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
    };
    // 0xFFFFFFFF in the width reads as -1; the palette count and pixel offset cases point far past
    // the file's end, and each must be refused with ImageError rather than read.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"signature only", {'B', 'M'}},
        {"header cut short", std::vector<std::uint8_t>(valid.begin(), valid.begin() + 30)},
        {"unknown header size", withHeaderField(valid, 14, 7)},
        {"zero width", withHeaderField(valid, 18, 0)},
        {"zero height", withHeaderField(valid, 22, 0)},
        {"negative width", withHeaderField(valid, 18, 0xFFFFFFFF)},
        {"side beyond the limit", withHeaderField(valid, 18, 40000)},
        {"area beyond the limit", withHeaderField(withHeaderField(valid, 18, 30000), 22, 30000)},
        {"colour depth 3", bmpFile(2, 2, 3, 0, palette, std::vector<std::uint8_t>(8, 1))},
        {"pixel data cut short", std::vector<std::uint8_t>(valid.begin(), valid.end() - 3)},
        {"palette count beyond the file", withHeaderField(valid, 46, 0x40000000)},
        {"pixel offset beyond the file", withHeaderField(valid, 10, 0x7FFFFFFF)},
        {"embedded JPEG", bmpFile(2, 2, 24, 4, {}, std::vector<std::uint8_t>(16, 0))},
        {"RLE8 run past the row", bmpFile(2, 1, 8, 1, palette, {5, 1, 0, 1})},
        {"RLE8 ends early", bmpFile(2, 2, 8, 1, palette, {2, 1, 0, 0})},
        {"RLE8 move past the image", bmpFile(2, 2, 8, 1, palette, {0, 2, 9, 9, 0, 1})},
        {"RLE8 literal past the data", bmpFile(2, 1, 8, 1, palette, {0, 200, 1})},
        {"RLE stored top-down", bmpFile(2, -2, 8, 1, palette, {0, 1})},
        {"bit fields on 24 bits", bmpFile(1, 1, 24, 3, {}, {0, 0, 0, 0}, {0xFF0000, 0xFF00, 0xFF})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only ImageError is caught, so any other exception fails the test as well, and a
        // successful decode is reported as a failure.
        try {
            decodeBmp(c.file);
            ADD_FAILURE() << "decoded";
        } catch (const ImageError& error) {
            EXPECT_STREQ(error.what(), "Bitmap image is not valid");
            // what() is the same fixed message in every case, while reason() holds the specific
            // cause.
            EXPECT_FALSE(error.reason().empty());
        }
    }
}

TEST(IcoCodec, RoundTripsWithAlphaAndRefusesOversizedImages) {
    const canvas::RasterImage image = gradient(16, 16, true);
    EXPECT_EQ(decodeIco(encodeIco(image)).pixels, image.pixels);
    // An image 257 pixels wide is refused when encoding, with ImageError rather than
    // invalid_argument.
    EXPECT_THROW(encodeIco(gradient(257, 8)), ImageError);
}

TEST(IcoCodec, ChoosesTheLargestImageAndAppliesItsMask) {
    // Two images: 1 x 1 and a 2 x 2 one whose mask makes its top-left pixel transparent.
    const auto small = packedDib24(1, 1, {kRed});
    std::vector<std::uint8_t> large = packedDib24(2, 2, {kGreen, kBlue, kBlue, kGreen});
    large[8] = 4;  // doubled height: colour rows, then mask rows
    const std::vector<std::uint8_t> mask = {0x00, 0, 0, 0, 0x80, 0, 0, 0};  // bottom row first
    large.insert(large.end(), mask.begin(), mask.end());

    // The icon file is built by hand: a 6-byte header (reserved, type 1, two images) and two
    // 16-byte directory entries, so image data starts at 6 + 32.
    Bytes file;
    file.u16(0).u16(1).u16(2);
    const std::uint32_t first = 6 + 32;
    // Entry fields: width, height, colour count, reserved, then planes 1, 24 bits per pixel, data
    // size and data offset.
    file.u8(1)
        .u8(1)
        .u8(0)
        .u8(0)
        .u16(1)
        .u16(24)
        .u32(static_cast<std::uint32_t>(small.size()))
        .u32(first);
    file.u8(2)
        .u8(2)
        .u8(0)
        .u8(0)
        .u16(1)
        .u16(24)
        .u32(static_cast<std::uint32_t>(large.size()))
        .u32(first + static_cast<std::uint32_t>(small.size()));
    file.append(small).append(large);

    // The decoder must choose the 2 x 2 image over the 1 x 1 one.
    const canvas::RasterImage image = decodeIco(file.data);
    ASSERT_EQ(image.width, 2);
    // Only the masked pixel's alpha is checked; its colour is not.
    EXPECT_EQ(image.pixel(0, 0) >> 24, 0u);
    EXPECT_EQ(image.pixel(1, 0), kBlue);
    // Unmasked pixels keep their colour and stay opaque.
    EXPECT_EQ(image.pixel(1, 1), kGreen);

    // Damaged directories.
    for (const std::vector<std::uint8_t>& damaged :
         {std::vector<std::uint8_t>{0, 0, 1, 0, 0, 0},
          std::vector<std::uint8_t>{0, 0, 1, 0, 9, 0, 1, 1},
          std::vector<std::uint8_t>(file.data.begin(), file.data.begin() + 50)}) {
        // Each damaged directory, including the valid file cut to 50 bytes, must give ImageError
        // with the icon message.
        try {
            decodeIco(damaged);
            ADD_FAILURE() << "decoded";
        } catch (const ImageError& error) {
            EXPECT_STREQ(error.what(), "Icon image is not valid");
        }
    }
}

// At quality 95 a 64 x 48 gradient decodes with no channel off by more than 16; quality 10 must
// give a smaller file, and 0 and 101 throw invalid_argument.
TEST(JpegCodec, RoundTripsWithinTheLossOfItsQuality) {
    const canvas::RasterImage image = gradient(64, 48);
    const auto best = encodeJpeg(image, 95);
    const canvas::RasterImage decoded = decodeJpeg(best);
    ASSERT_EQ(decoded.width, 64);
    ASSERT_EQ(decoded.height, 48);
    EXPECT_LE(largestChannelDifference(decoded, image), 16);
    EXPECT_LT(encodeJpeg(image, 10).size(), best.size());
    EXPECT_THROW(encodeJpeg(image, 0), std::invalid_argument);
    EXPECT_THROW(encodeJpeg(image, 101), std::invalid_argument);
}

TEST(JpegCodec, ReadsGrayscaleProgressiveAndCmykImages) {
    struct Case {
        const char* name;
        JpegColorSpace space;
        bool progressive;
        std::uint32_t colour, expected;
    };
    const Case cases[] = {
        {"grayscale", JpegColorSpace::Grayscale, false, 0x808080, 0xFF808080},
        {"progressive RGB", JpegColorSpace::Rgb, true, 0x2040C0, 0xFF2040C0},
        {"inverted CMYK", JpegColorSpace::InvertedCmyk, false, 0xFF0000, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each file is one solid colour, compared with a 16 x 16 opaque image of the expected
        // colour, allowing 4 per channel.
        const canvas::RasterImage image = decodeJpeg(libjpegFile(c.space, c.colour, c.progressive));
        canvas::RasterImage expected(16, 16, c.expected);
        EXPECT_LE(largestChannelDifference(image, expected), 4);
    }
}

TEST(JpegCodec, RefusesDamagedFiles) {
    const auto valid = encodeJpeg(gradient(8, 8), 80);
    // Empty input, a start marker followed by a lone 0xFF, the first 20 bytes of a valid file, and
    // plain text.
    const std::vector<std::vector<std::uint8_t>> cases = {
        {},
        {0xFF, 0xD8, 0xFF},
        std::vector<std::uint8_t>(valid.begin(), valid.begin() + 20),
        {'n', 'o', 't', ' ', 'j', 'p', 'e', 'g'},
    };
    for (const auto& file : cases) {
        try {
            decodeJpeg(file);
            ADD_FAILURE() << "decoded " << file.size() << " bytes";
        } catch (const ImageError& error) {
            EXPECT_STREQ(error.what(), "JPEG image is not valid");
        }
    }
    // A frame header claiming 60000 x 60000 pixels is refused before anything is allocated.
    std::vector<std::uint8_t> huge = valid;
    // Finds the first SOF0 marker; after its 2-byte length and 1-byte precision, bytes i+5 to i+8
    // are the big-endian height and width, and the i + 8 bound keeps these writes inside the
    // buffer.
    for (std::size_t i = 0; i + 8 < huge.size(); ++i) {
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
            huge[i + 5] = 0xEA;
            huge[i + 6] = 0x60;
            huge[i + 7] = 0xEA;
            huge[i + 8] = 0x60;
            break;
        }
    }
    // Only the exception type is checked here, not the message.
    EXPECT_THROW(decodeJpeg(huge), ImageError);
}

}  // namespace
}  // namespace orvane::image
