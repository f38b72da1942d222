// TemplateFormsTest.cpp: the template dialogs driven offscreen: the templates of a directory
// with their descriptions and pictures (a damaged file listed, never chosen), the chosen file,
// and the description and picture the "New template" dialog returns for a new template.
#include "EditorFixture.h"

#include "designer/TemplateList.h"
#include "designer/TrgTemplForm.h"
#include "designer/TrgTemplNewForm.h"
#include "designer/editors/TrgPicturePreview.h"
#include "engine/core/model/TrgReport.h"
#include "platform/gui/ModalWindow.h"
#include "platform/image/ImageCodecs.h"
#include "tests/support/TemporaryDirectory.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <fstream>
#include <functional>

namespace orvane::testing {
namespace {

using ::testing::ElementsAre;

// Each test gets its own temporary directory, so the template listing sees only the files that
// this test writes.
class TemplateFormsTest : public EditorFixture {
protected:
    std::string path(const char* name) const { return (directory_.path() / name).string(); }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before path is returned and before anything reads the file.
    std::string write(const char* name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path(name);
    }
    // Encodes a solid image of the given size as BMP. The same width and height give equal picture
    // data, which the tests compare against what was loaded or returned.
    static TrgPictureData bitmap(int width, int height) {
        return {TrgPictureKind::Bitmap,
                image::encodeBmp(canvas::RasterImage(width, height, 0xFF3366CC))};
    }
    // Two templates written by the report, a damaged one, and a file that is no template.
    void writeTemplates() {
        TrgReport report;
        report.Pages.Add();
        // Letter gets a two-line description and an 8 by 4 picture. blank.RGT has an upper-case
        // extension and no picture. The damaged file has a template extension but only three
        // bytes. The text file does not have a template extension.
        report.SaveTemplate(path("Letter.rgt"), {"Business letter", "with a logo"}, bitmap(8, 4));
        report.SaveTemplate(path("blank.RGT"), {"Blank page"}, {});
        write("Damaged.rgt", {1, 2, 3});
        write("notes.txt", {'x'});
    }

    TemporaryDirectory directory_;
};

TEST_F(TemplateFormsTest, ListsTheTemplatesOfADirectoryWithADamagedOneNoted) {
    writeTemplates();
    // Three entries are expected: the .rgt extension matches in any case, and notes.txt is left
    // out. The order blank, Damaged, Letter is alphabetical ignoring case; comparing by case would
    // put both capitals before "blank".
    const std::vector<TrgTemplateEntry> entries = ListTemplates(directory_.path().string());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].FileName, path("blank.RGT"));
    EXPECT_THAT(entries[0].Description, ElementsAre("Blank page"));
    EXPECT_TRUE(entries[0].Picture.IsEmpty());
    EXPECT_EQ(entries[1].FileName, path("Damaged.rgt"));
    // A damaged file stays in the list, with the reason in Error instead of a description.
    EXPECT_FALSE(entries[1].Error.empty());
    EXPECT_THAT(entries[2].Description, ElementsAre("Business letter", "with a logo"));
    EXPECT_EQ(entries[2].Picture, bitmap(8, 4));
    EXPECT_TRUE(entries[2].Error.empty());

    // A directory that does not exist and an empty path both give an empty list rather than an
    // error.
    EXPECT_TRUE(ListTemplates(path("missing")).empty());
    EXPECT_TRUE(ListTemplates("").empty());
}

TEST_F(TemplateFormsTest, NewReportDialogShowsTheChosenTemplateAndReturnsItsFile) {
    writeTemplates();
    // The form lists the same three entries in the same order, each shown by its file name without
    // the directory or the extension.
    TrgTemplForm form(directory_.path().string());
    EXPECT_EQ(form.windowTitle(), "New report");
    ASSERT_EQ(form.TemplateList->count(), 3);
    EXPECT_EQ(form.TemplateList->item(2)->text(), "Letter");
    EXPECT_FALSE(form.NoTemplatesLabel->isVisibleTo(&form));

    // Choosing a row fills the description with its lines joined by newlines, shows the picture,
    // enables OK and sets ChosenFile to the full path.
    form.TemplateList->setCurrentRow(2);
    EXPECT_EQ(form.Description->toPlainText(), "Business letter\nwith a logo");
    EXPECT_FALSE(form.Picture->Picture().isEmpty());
    EXPECT_TRUE(form.OkButton->isEnabled());
    EXPECT_EQ(form.ChosenFile(), path("Letter.rgt"));

    form.TemplateList->setCurrentRow(1);  // the damaged file: its reason, and no choice
    EXPECT_TRUE(form.Description->toPlainText().startsWith("This template cannot be read: "));
    EXPECT_TRUE(form.Picture->Picture().isEmpty());
    EXPECT_FALSE(form.OkButton->isEnabled());
    EXPECT_EQ(form.ChosenFile(), "");

    // Run modally: a double click on a template chooses it.
    gui::ScopedModalStartedHook hook([](QWidget* window) {
        // The hook runs once the form is running modally. The double click on the damaged entry
        // must leave the form open, and the one on row 0 closes it, so ChooseTemplate returns
        // blank.RGT's path.
        auto* shown = dynamic_cast<TrgTemplForm*>(window);
        ASSERT_NE(shown, nullptr);
        emit shown->TemplateList->itemDoubleClicked(shown->TemplateList->item(1));  // damaged
        EXPECT_TRUE(shown->isVisible());
        emit shown->TemplateList->itemDoubleClicked(shown->TemplateList->item(0));
    });
    EXPECT_EQ(ChooseTemplate(directory_.path().string(), nullptr), path("blank.RGT"));
}

TEST_F(TemplateFormsTest, AnEmptyDirectorySaysSoAndChoosesNothing) {
    // Nothing is written here, so the directory is empty. The label names the directory in quotes,
    // and OK stays disabled because there is nothing to choose.
    TrgTemplForm form(directory_.path().string());
    EXPECT_EQ(form.TemplateList->count(), 0);
    EXPECT_TRUE(form.NoTemplatesLabel->isVisibleTo(&form));
    EXPECT_EQ(form.NoTemplatesLabel->text().toStdString(),
              "There are no templates in \"" + directory_.path().string() + "\".");
    EXPECT_FALSE(form.OkButton->isEnabled());
}

TEST_F(TemplateFormsTest, NewTemplateDialogReturnsDescriptionAndABitmapPicture) {
    // Both a BMP and a JPEG source are run through the dialog. A BMP result is recognised by
    // comparing its bytes with logo.
    const std::vector<std::uint8_t> logo = bitmap(6, 3).Bytes;
    const struct {
        const char* file;
        std::vector<std::uint8_t> bytes;
    } pictures[] = {{"logo.bmp", logo},
                    {"photo.jpg", image::encodeJpeg(canvas::RasterImage(5, 7, 0xFF808080), 90)}};
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.file);
        const std::string file = write(picture.file, picture.bytes);
        gui::ScopedModalStartedHook hook([&](QWidget* window) {
            auto* form = dynamic_cast<TrgTemplNewForm*>(window);
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->windowTitle(), "New template");
            // Clear is enabled only once a picture has been loaded.
            EXPECT_FALSE(form->ClearButton->isEnabled());
            form->Memo1->setPlainText("Invoice\nwith totals");
            EXPECT_TRUE(form->LoadPicture(file));
            EXPECT_TRUE(form->ClearButton->isEnabled());
            form->OkButton->click();
        });
        // With OK clicked in the hook, the dialog returns the typed description split into lines,
        // plus the picture.
        const std::optional<TrgTemplateInfo> info = AskNewTemplate(nullptr);
        ASSERT_TRUE(info.has_value());
        EXPECT_THAT(info->Description, ElementsAre("Invoice", "with totals"));
        ASSERT_EQ(info->Picture.Kind, TrgPictureKind::Bitmap);
        const canvas::RasterImage decoded = image::decodeBmp(info->Picture.Bytes);
        // The decoded width follows the source: 6 for the BMP and 5 for the JPEG, which was
        // converted to a bitmap.
        EXPECT_EQ(decoded.width, picture.bytes == logo ? 6 : 5);
        // A bitmap is kept byte for byte; the JPEG image became one.
        EXPECT_EQ(info->Picture.Bytes == logo, picture.bytes == logo);

        // What the dialog returns is what a template keeps.
        TrgReport report;
        // The template is saved and read back. The stored picture must equal the returned one, so
        // what the dialog gives can be kept unchanged.
        report.SaveTemplate(path("new.rgt"), info->Description, info->Picture);
        std::vector<std::string> description;
        TrgPictureData stored;
        report.LoadTemplate(path("new.rgt"), description, stored, false);
        EXPECT_EQ(stored, info->Picture);
    }
}

TEST_F(TemplateFormsTest, NewTemplateDialogRefusesANonPictureAndCancelReturnsNothing) {
    // The file has a .bmp name and starts with "BM" but is only three bytes long, so it is not a
    // readable picture.
    const std::string text = write("readme.bmp", {'B', 'M', 'x'});
    const std::string logo = write("logo.bmp", bitmap(2, 2).Bytes);
    gui::ScopedModalStartedHook hook([&](QWidget* window) {
        auto* form = dynamic_cast<TrgTemplNewForm*>(window);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->LoadPicture(logo));
        // A failed load returns false, keeps the picture loaded before it and reports one message.
        EXPECT_FALSE(form->LoadPicture(text));
        EXPECT_EQ(form->Info().Picture, bitmap(2, 2));  // kept
        form->ClearPicture();
        EXPECT_TRUE(form->Info().Picture.IsEmpty());
        EXPECT_TRUE(form->Info().Description.empty());
        // Cancel makes AskNewTemplate return nothing, even though a description or picture was
        // worked on before.
        form->CancelButton->click();
    });
    EXPECT_FALSE(AskNewTemplate(nullptr).has_value());
    ASSERT_EQ(messages_.size(), 1u);
    // rfind from position 0 checks only that the single message begins with this text.
    EXPECT_EQ(messages_[0].rfind("The picture cannot be loaded from \"" + text + "\".", 0), 0u);
}

}  // namespace
}  // namespace orvane::testing
