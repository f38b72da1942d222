// Tests of the picture object's stored image: loading a file by the LOADFROMFILE method (the
// bytes kept as they are, the type told from the content), clearing it for a missing file,
// refusing files that hold no known image type, and telling the types apart.
#include "engine/core/model/TrgPictureView.h"

#include "CleanEngineTest.h"
#include "engine/expr/EngineErrors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

void putU16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void putU32(Bytes& out, std::uint32_t value) {
    putU16(out, value & 0xFFFF);
    putU16(out, value >> 16);
}

// A 1 x 1 24-bit bitmap file holding one red pixel: file header, info header, one padded row.
Bytes tinyBitmap() {
    Bytes bmp = {'B', 'M'};
    putU32(bmp, 14 + 40 + 4);                         // file size
    putU32(bmp, 0);                                   // reserved
    putU32(bmp, 14 + 40);                             // offset of the pixels
    putU32(bmp, 40);                                  // info header size
    putU32(bmp, 1);                                   // width
    putU32(bmp, 1);                                   // height
    putU16(bmp, 1);                                   // planes
    putU16(bmp, 24);                                  // bits per pixel
    for (int i = 0; i < 6; ++i) putU32(bmp, 0);       // no compression, sizes, resolution, palette
    bmp.insert(bmp.end(), {0x00, 0x00, 0xFF, 0x00});  // blue, green, red, row padding
    return bmp;
}

class TrgPictureViewTest : public testing::CleanEngineTest {
protected:
    void SetUp() override {
        CleanEngineTest::SetUp();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orvane-picture-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
        CleanEngineTest::TearDown();
    }

    std::string writeFile(const std::string& name, const Bytes& bytes) {
        const std::string path = (dir_ / name).string();
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // The file name as the quoted string an expression writes.
    static Value quoted(const std::string& path) { return Value::string("'" + path + "'"); }

    std::filesystem::path dir_;
};

TEST_F(TrgPictureViewTest, LoadFromFileKeepsTheBytesAndTheirType) {
    const Bytes bmp = tinyBitmap();
    const std::string path = writeFile("red.bmp", bmp);
    TrgPictureView picture;
    EXPECT_EQ(picture.DoMethod("LoadFromFile", quoted(path)), Value::null());
    EXPECT_EQ(picture.Picture.Kind, TrgPictureKind::Bitmap);
    EXPECT_EQ(picture.Picture.Bytes, bmp);

    // The content decides, not the file name.
    const Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00};
    picture.DoMethod("LOADFROMFILE", quoted(writeFile("photo.bmp", jpeg)));
    EXPECT_EQ(picture.Picture.Kind, TrgPictureKind::Jpeg);
    EXPECT_EQ(picture.Picture.Bytes, jpeg);
}

TEST_F(TrgPictureViewTest, MissingFileClearsThePicture) {
    TrgPictureView picture;
    picture.DoMethod("LOADFROMFILE", quoted(writeFile("red.bmp", tinyBitmap())));
    ASSERT_FALSE(picture.Picture.IsEmpty());
    picture.DoMethod("LOADFROMFILE", quoted((dir_ / "missing.bmp").string()));
    EXPECT_TRUE(picture.Picture.IsEmpty());
    EXPECT_TRUE(picture.Picture.Bytes.empty());

    picture.DoMethod("LOADFROMFILE", quoted(writeFile("red.bmp", tinyBitmap())));
    picture.DoMethod("LOADFROMFILE", quoted(dir_.string()));  // a directory is no picture file
    EXPECT_TRUE(picture.Picture.IsEmpty());
    picture.DoMethod("LOADFROMFILE", Value::string("''"));
    EXPECT_TRUE(picture.Picture.IsEmpty());
}

TEST_F(TrgPictureViewTest, UnknownContentIsRefusedAndThePictureStays) {
    TrgPictureView picture;
    picture.DoMethod("LOADFROMFILE", quoted(writeFile("red.bmp", tinyBitmap())));
    for (const Bytes& content : {Bytes{}, Bytes{'G', 'I', 'F', '8', '9', 'a'}, Bytes{'B', 'M'}}) {
        const std::string path = writeFile("other.bin", content);
        EXPECT_THROW(picture.DoMethod("LOADFROMFILE", quoted(path)), EStreamError);
        EXPECT_EQ(picture.Picture.Kind, TrgPictureKind::Bitmap);
        EXPECT_EQ(picture.Picture.Bytes, tinyBitmap());
    }
    // The file name is an expression: anything but a literal is a parser error.
    EXPECT_THROW(picture.DoMethod("LOADFROMFILE", Value::string(dir_.string())), EParserError);
}

TEST(TrgPictureDataTest, KindIsToldFromTheFirstBytes) {
    Bytes emf(44, 0);
    emf[0] = 1;
    emf[40] = ' ';
    emf[41] = 'E';
    emf[42] = 'M';
    emf[43] = 'F';
    Bytes plainWmf;
    putU16(plainWmf, 1);      // in memory
    putU16(plainWmf, 9);      // header words
    putU16(plainWmf, 0x300);  // version
    plainWmf.resize(18, 0);
    Bytes notWmf = plainWmf;
    notWmf[2] = 8;

    struct KindCase {
        const char* what;
        Bytes bytes;
        TrgPictureKind kind;
    };
    const std::vector<KindCase> cases = {
        {"bitmap", tinyBitmap(), TrgPictureKind::Bitmap},
        {"jpeg", {0xFF, 0xD8, 0xFF, 0xDB}, TrgPictureKind::Jpeg},
        {"icon", {0, 0, 1, 0, 1, 0}, TrgPictureKind::Icon},
        {"icon without images", {0, 0, 1, 0, 0, 0}, TrgPictureKind::None},
        {"cursor", {0, 0, 2, 0, 1, 0}, TrgPictureKind::None},
        {"placeable metafile", {0xD7, 0xCD, 0xC6, 0x9A, 0, 0}, TrgPictureKind::Metafile},
        {"enhanced metafile", emf, TrgPictureKind::Metafile},
        {"plain metafile", plainWmf, TrgPictureKind::Metafile},
        {"bad metafile header", notWmf, TrgPictureKind::None},
        {"png", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, TrgPictureKind::None},
        {"truncated bitmap", {'B', 'M', 0, 0}, TrgPictureKind::None},
        {"empty", {}, TrgPictureKind::None},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TrgPictureData::DetectKind(c.bytes), c.kind);
    }
}

}  // namespace
}  // namespace orvane
