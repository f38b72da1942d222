// OlePackageTest.cpp: files embedded as packages: the storage holds the file unchanged with
// its name, and a presentation any container can draw: a picture file as itself, a PDF
// document as its first page, another file as a card with its name. Files that cannot be
// read are refused with their name.
#include "addins/ole/FilePresentation.h"
#include "addins/ole/OlePackage.h"
#include "addins/ole/OlePresentation.h"
#include "engine/expr/EngineErrors.h"
#include "platform/compound/CompoundFile.h"
#include "platform/image/ImageCodecs.h"
#include "tests/addins/ole/OleTestDocuments.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace orvane::testing {
namespace {

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// The raster of a picture's bitmap presentation.
const canvas::RasterImage& rasterOf(const image::Picture& picture) {
    EXPECT_NE(picture.raster(), nullptr);
    static const canvas::RasterImage none;
    return picture.raster() != nullptr ? *picture.raster() : none;
}

TEST(OlePackage, AFileIsKeptUnchangedWithItsPresentation) {
    TemporaryDirectory folder;
    const std::filesystem::path bitmap = folder.path() / "halves.bmp";
    const Bytes bmp = image::bmpFileFromPackedDib(halvesDib());
    writeFile(bitmap, std::string_view(reinterpret_cast<const char*>(bmp.data()), bmp.size()));

    const TrgOleDocument document = PackageDocumentOfFile(bitmap.string());
    EXPECT_EQ(document.DrawAspect, kOleAspectContent);
    const compound::CompoundFile file(document.Storage);
    const compound::CompoundClassId package = {0x0C, 0, 3, 0, 0, 0, 0, 0,
                                               0xC0, 0, 0, 0, 0, 0, 0, 0x46};
    EXPECT_EQ(file.rootClassId(), package);
    for (const char* stream : {"\x01Ole",
                               "\x01"
                               "CompObj",
                               "\x01Ole10Native", "\x02OlePres000"})
        EXPECT_NE(file.find(stream), nullptr) << stream;

    const auto contents = ReadOlePackage(file.readStream("\x01Ole10Native"));
    ASSERT_TRUE(contents.has_value());
    EXPECT_EQ(contents->Label, "halves.bmp");
    EXPECT_EQ(contents->Path, bitmap.string());
    EXPECT_EQ(contents->Data, bmp);

    // The presentation stream on its own is the picture, pixel for pixel.
    const image::Picture presented = PresentationPicture(file.readStream("\x02OlePres000"));
    const canvas::RasterImage& raster = rasterOf(presented);
    ASSERT_EQ(raster.width, 2);
    EXPECT_EQ(raster.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(raster.pixel(1, 0), 0xFF0000FFu);
    EXPECT_EQ(rasterOf(ReadOlePresentation(document.Storage, kOleAspectContent)).pixels,
              raster.pixels);
}

TEST(OlePackage, NativeDataRoundTripsAndRefusesWhatIsCutShort) {
    const OlePackageContents package{"Notes ä.txt", "/tmp/Notes ä.txt", {'a', 0, 'b'}};
    const Bytes native = WriteOlePackage(package);
    const auto back = ReadOlePackage(native);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Label, package.Label);
    EXPECT_EQ(back->Path, package.Path);
    EXPECT_EQ(back->Data, package.Data);
    for (std::size_t length = 0; length < native.size(); ++length)
        EXPECT_FALSE(ReadOlePackage(std::span(native).first(length)).has_value()) << length;
}

TEST(OlePackage, APdfDocumentShowsItsFirstPage) {
    const std::string pdf = halvesPdf();
    const image::Picture page = RenderFilePresentation(
        "halves.pdf", std::span(reinterpret_cast<const std::uint8_t*>(pdf.data()), pdf.size()));
    const canvas::RasterImage& raster = rasterOf(page);
    // 200 × 100 points at 150 pixels per inch.
    EXPECT_NEAR(raster.width, 417, 1);
    EXPECT_NEAR(raster.height, 208, 1);
    EXPECT_EQ(raster.pixel(50, 100), 0xFF0000FFu);   // the blue left half
    EXPECT_EQ(raster.pixel(350, 100), 0xFFFFFFFFu);  // white paper on the right
}

TEST(OlePackage, OtherAndDamagedFilesShowACard) {
    const std::string pdf = halvesPdf();
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"notes.txt", "plain text"},
        {"broken.pdf", pdf.substr(0, 40)},
        {"broken.bmp", "BM\x10\0\0\0garbage"},
        {"empty", ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const image::Picture card = RenderFilePresentation(
            test.name,
            std::span(reinterpret_cast<const std::uint8_t*>(test.bytes.data()), test.bytes.size()));
        const canvas::RasterImage& raster = rasterOf(card);
        EXPECT_EQ(raster.width, 320);
        EXPECT_EQ(raster.height, 72);
        // Some dark pixels of the name beside the symbol.
        int dark = 0;
        for (int y = 8; y < 64; ++y)
            for (int x = 60; x < 312; ++x) dark += (raster.pixel(x, y) & 0xFF) < 100 ? 1 : 0;
        EXPECT_GT(dark, 20);
    }
}

TEST(OlePackage, FilesThatCannotBeReadAreRefused) {
    TemporaryDirectory folder;
    const std::string missing = (folder.path() / "missing.pdf").string();
    try {
        PackageDocumentOfFile(missing);
        ADD_FAILURE() << "embedded";
    } catch (const EStreamError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot open file \"" + missing + "\"");
    }
    EXPECT_THROW(PackageDocumentOfFile(folder.path().string()), EStreamError);  // a folder
}

}  // namespace
}  // namespace orvane::testing
