// Tests of template files: the exact layout SaveTemplate writes, LoadTemplate reading either
// the description and picture or the design, and the errors a damaged file or a picture that
// is not a bitmap give (passed to the caller, never shown to the user).
#include "engine/core/format/ReportTemplate.h"

#include "CleanEngineTest.h"
#include "engine/core/EngineContext.h"
#include "engine/core/format/ReportForm.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgReport.h"
#include "engine/expr/EngineErrors.h"
#include "platform/gui/PromptRecorder.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace orvane {
namespace {

using testing::CleanEngineTest;
using testing::readFile;
using testing::TemporaryDirectory;

// A 1 x 1 pixel, 24-bit bitmap file: file header, information header, one padded row.
std::vector<std::uint8_t> tinyBitmap() {
    std::vector<std::uint8_t> bmp = {
        'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,    // file header, size 58
        40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0,  // 40-byte header, 1 x 1,
                                                           // 24 bits
        0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0xFF,
        0x00};  // one red pixel and padding
    return bmp;
}

TrgPictureData bitmapPicture() {
    TrgPictureData picture;
    picture.Kind = TrgPictureKind::Bitmap;
    picture.Bytes = tinyBitmap();
    return picture;
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class ReportTemplateTest : public CleanEngineTest {
protected:
    // A report with one page and one text object "Greeting" holding "Hello".
    static void fillReport(TrgReport& report) {
        report.TwoPass = -1;
        TrgPage& page = report.Pages.Add();
        auto memo = std::make_unique<TrgMemoView>();
        memo->SetName("Greeting");
        memo->Memo = {"Hello"};
        memo->Left = 10;
        page.Objects.Add(std::move(memo));
    }

    // The pages part the report writes: its report form stream without the version byte.
    static std::string pagesPart(const TrgReport& report) {
        TrgStreamWriter stream;
        report.SaveToStream(stream);
        return stream.Bytes().substr(1);
    }

    TemporaryDirectory directory_{"orvane-template"};
    std::string fileName_ = (directory_.path() / "letter.rgt").string();
};

TEST_F(ReportTemplateTest, SaveWritesDescriptionOffsetPictureAndPagesPart) {
    TrgReport report;
    fillReport(report);
    for (const bool withPicture : {true, false}) {
        SCOPED_TRACE(withPicture ? "with picture" : "without picture");
        const TrgPictureData picture = withPicture ? bitmapPicture() : TrgPictureData();
        report.SaveTemplate(fileName_, {"Business", "letter"}, picture);

        TrgStreamWriter expected;
        expected.WriteStringList({"Business", "letter"});
        const std::uint64_t offsetField = expected.WritePlaceholderI32();
        expected.WriteByte(withPicture ? 1 : 0);
        if (withPicture)
            expected.WriteBytes(std::string(picture.Bytes.begin(), picture.Bytes.end()));
        expected.PatchEndOffset(offsetField);
        // The pages part's end offsets are positions in the template file.
        report.Pages.SaveToStream(expected);
        const std::string file = readFile(fileName_);
        EXPECT_EQ(file, expected.Bytes());
        // Description 0-21, report offset 22-25, picture flag 26, the bitmap from 27.
        const std::size_t reportOffset = withPicture ? 27 + 58 : 27;
        EXPECT_EQ(static_cast<unsigned char>(file[22]), reportOffset);
        EXPECT_EQ(static_cast<unsigned char>(file[reportOffset + 2]), 0xFF);  // TwoPass -1
    }
}

TEST_F(ReportTemplateTest, LoadReadsEitherTheHeaderOrTheDesign) {
    TrgReport source;
    fillReport(source);
    const std::vector<std::string> description = {"Business letter", "", "with logo"};

    for (const bool withPicture : {true, false}) {
        SCOPED_TRACE(withPicture ? "with picture" : "without picture");
        source.SaveTemplate(fileName_, description,
                            withPicture ? bitmapPicture() : TrgPictureData());

        // loadReport false: the header arrives, the report is not touched. A picture the
        // caller held is replaced, or cleared when the template has none.
        TrgReport untouched;
        untouched.Pages.Add();
        std::vector<std::string> readDescription = {"old"};
        TrgPictureData readPicture = bitmapPicture();
        readPicture.Bytes.push_back(0);
        untouched.LoadTemplate(fileName_, readDescription, readPicture, false);
        EXPECT_EQ(readDescription, description);
        if (withPicture) {
            EXPECT_EQ(readPicture, bitmapPicture());
        } else {
            EXPECT_TRUE(readPicture.IsEmpty());
            EXPECT_TRUE(readPicture.Bytes.empty());
        }
        EXPECT_EQ(untouched.Pages.Count(), 1);
        EXPECT_EQ(untouched.Pages[0].Objects.Count(), 0);

        // loadReport true: the design replaces the report's; the arguments stay as they are.
        // The stream version of an earlier read does not matter: templates are version 24.
        Engine().CurrentStreamVersion = 21;
        TrgReport target;
        target.Pages.Add();
        target.Pages.Add();
        std::vector<std::string> keptDescription = {"kept"};
        TrgPictureData keptPicture;
        target.LoadTemplate(fileName_, keptDescription, keptPicture, true);
        EXPECT_EQ(keptDescription, std::vector<std::string>{"kept"});
        EXPECT_TRUE(keptPicture.IsEmpty());
        EXPECT_EQ(target.TwoPass, -1);
        ASSERT_EQ(target.Pages.Count(), 1);
        ASSERT_EQ(target.Pages[0].Objects.Count(), 1);
        const auto& memo = dynamic_cast<const TrgMemoView&>(target.Pages[0].Objects[0]);
        EXPECT_EQ(memo.Name(), "Greeting");
        EXPECT_EQ(memo.Memo, std::vector<std::string>{"Hello"});
        EXPECT_EQ(memo.Left, 10);
        // Loaded and saved again, the design gives the same bytes.
        EXPECT_EQ(pagesPart(target), pagesPart(source));
    }
}

TEST_F(ReportTemplateTest, DamagedFilesThrowToTheCallerWithoutMessages) {
    TrgReport source;
    fillReport(source);
    source.SaveTemplate(fileName_, {"T"}, bitmapPicture());
    const std::string good = readFile(fileName_);
    // Offsets in `good`: description 0-5 (count, length, "T", separator), report offset 6-9,
    // picture flag 10, bitmap 11-68, pages part from 69.
    ASSERT_EQ(good[10], 1);
    const auto withOffset = [&](std::int32_t offset) {
        std::string bytes = good;
        for (int i = 0; i < 4; ++i) bytes[6 + i] = static_cast<char>((offset >> (8 * i)) & 0xFF);
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
        bool loadReport;
    };
    std::string flagTwo = good;
    flagTwo[10] = 2;
    std::string notBitmap = good;
    notBitmap[11] = 'X';
    std::string badTag = good;
    badTag.push_back(static_cast<char>(200));
    const Case cases[] = {
        {"empty file", "", false},
        {"ends in the description", good.substr(0, 4), false},
        {"ends in the offset", good.substr(0, 8), false},
        {"offset past the end", withOffset(static_cast<std::int32_t>(good.size()) + 1), false},
        {"negative offset", withOffset(-1), false},
        {"offset before the picture", withOffset(5), false},
        {"picture flag 2", flagTwo, false},
        {"picture is no bitmap", notBitmap, false},
        {"pages part cut short", good.substr(0, 72), true},
        {"invalid record tag", badTag, true},
    };
    gui::PromptRecorder prompts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(fileName_, c.bytes);
        TrgReport report;
        std::vector<std::string> description;
        TrgPictureData picture;
        EXPECT_THROW(report.LoadTemplate(fileName_, description, picture, c.loadReport),
                     EStreamError);
        EXPECT_TRUE(description.empty());
    }
    TrgReport report;
    std::vector<std::string> description;
    TrgPictureData picture;
    EXPECT_THROW(report.LoadTemplate((directory_.path() / "missing.rgt").string(), description,
                                     picture, false),
                 EStreamError);
    EXPECT_TRUE(prompts.messageBoxes().empty());
}

TEST_F(ReportTemplateTest, MissingAddInClassThrowsClassNotFound) {
    // A design naming an add-in class nobody registered: the pages part raises the error
    // with the class name instead of showing it.
    TrgStreamWriter pages;
    WriteTemplateHeader(pages, {"T"}, TrgPictureData());
    pages.WriteI16(0);
    pages.WriteI16(0);
    pages.WriteString("");
    pages.WriteByte(kTagPage);
    TrgReport pageSource;
    pageSource.Pages.Add();
    pageSource.Pages[0].SaveToStream(pages);
    pages.WriteByte(kObjectKindAddIn);
    pages.WriteString("TrgNoSuchView");
    pages.WriteByte(0);
    const std::uint64_t end = pages.WritePlaceholderI32();
    pages.PatchEndOffset(end);
    writeFile(fileName_, pages.Bytes());

    gui::PromptRecorder prompts;
    TrgReport report;
    std::vector<std::string> description;
    TrgPictureData picture;
    try {
        report.LoadTemplate(fileName_, description, picture, true);
        FAIL() << "no error";
    } catch (const EClassNotFound& error) {
        EXPECT_NE(std::string(error.what()).find("TrgNoSuchView"), std::string::npos);
    }
    EXPECT_EQ(report.Pages.Count(), 1);
    EXPECT_TRUE(prompts.messageBoxes().empty());
}

TEST_F(ReportTemplateTest, SaveRefusesAPictureThatIsNoBitmapAndWritesNothing) {
    TrgReport report;
    fillReport(report);
    TrgPictureData jpeg;
    jpeg.Kind = TrgPictureKind::Jpeg;
    jpeg.Bytes = {0xFF, 0xD8, 0xFF, 0xE0, 0, 0};
    TrgPictureData fakeBitmap;
    fakeBitmap.Kind = TrgPictureKind::Bitmap;
    fakeBitmap.Bytes = {'B', 'X', 0, 0};
    for (const TrgPictureData& picture : {jpeg, fakeBitmap}) {
        EXPECT_THROW(report.SaveTemplate(fileName_, {"T"}, picture), EStreamError);
        EXPECT_FALSE(std::filesystem::exists(fileName_));
    }
    // An existing template survives a refused save unchanged.
    report.SaveTemplate(fileName_, {"T"}, TrgPictureData());
    const std::string before = readFile(fileName_);
    EXPECT_THROW(report.SaveTemplate(fileName_, {std::string(70000, 'x')}, TrgPictureData()),
                 EStreamError);
    EXPECT_EQ(readFile(fileName_), before);
}

}  // namespace
}  // namespace orvane
