// PictureEditorTest.cpp: the picture editor driven offscreen: real picture files loaded from
// disk, damaged or foreign files refused with a message and the picture kept, clearing, and
// the picture it returns without touching the object.
#include "EditorFixture.h"

#include "designer/editors/TrgPictureEditorForm.h"
#include "platform/gui/ModalWindow.h"
#include "platform/image/ImageCodecs.h"
#include "tests/support/TemporaryDirectory.h"

#include <QLabel>
#include <QPushButton>

#include <fstream>
#include <functional>

namespace orvane::testing {
namespace {

class PictureEditorTest : public EditorFixture {
protected:
    // Writes `bytes` to `name` in the temporary directory and returns its path. The temporary
    // stream closes at the end of the statement, so the file is complete before the path is
    // returned.
    std::string write(const char* name, const std::vector<std::uint8_t>& bytes) {
        const std::string path = (directory_.path() / name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // A BMP encoding of a width × height image filled with one colour.
    static std::vector<std::uint8_t> bitmap(int width, int height) {
        return image::encodeBmp(canvas::RasterImage(width, height, 0xFF3366CC));
    }
    // Unlike OptionsFormsTest's `run`, the hook does not close the editor, so `act` must click OK
    // or Cancel itself. The result is the picture from EditPicture, or nullopt.
    std::optional<TrgPictureData> edit(const std::function<void(TrgPictureEditorForm&)>& act) {
        gui::ScopedModalStartedHook hook([&](QWidget* window) {
            auto* form = dynamic_cast<TrgPictureEditorForm*>(window);
            ASSERT_NE(form, nullptr);
            act(*form);
        });
        return EditPicture(nullptr, view_);
    }

    // The temporary directory holds the files `write` makes, including the missing file's path.
    TemporaryDirectory directory_;
    // The object being edited. Its picture starts empty, and EditPicture must leave it that way.
    TrgPictureView view_;
};

TEST_F(PictureEditorTest, LoadsPictureFilesAndReturnsThemLeavingTheObjectAlone) {
    const struct {
        const char* file;
        std::vector<std::uint8_t> bytes;
        TrgPictureKind kind;
        const char* size;
    } cases[] = {
        {"wide.bmp", bitmap(40, 20), TrgPictureKind::Bitmap, "40 x 20"},
        {"photo.jpg", image::encodeJpeg(canvas::RasterImage(16, 48, 0xFF808080), 80),
         TrgPictureKind::Jpeg, "16 x 48"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = write(c.file, c.bytes);
        const std::optional<TrgPictureData> result = edit([&](TrgPictureEditorForm& form) {
            // The Clear button is disabled while the editor has no picture.
            EXPECT_FALSE(form.ClearButton->isEnabled());
            EXPECT_TRUE(form.LoadFile(path));
            EXPECT_EQ(form.SizeLabel->text().toStdString(), c.size);
            EXPECT_TRUE(form.ClearButton->isEnabled());
            form.OkButton->click();
        });
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->Kind, c.kind);
        // The result carries the file's exact bytes, not a re-encoding.
        EXPECT_EQ(result->Bytes, c.bytes);
        // The editor only returns the picture; applying it to the object is left to the caller.
        EXPECT_TRUE(view_.Picture.IsEmpty());
    }
    // `messages_`, from EditorFixture, collects the messages shown. A good load shows none.
    EXPECT_TRUE(messages_.empty());
}

TEST_F(PictureEditorTest, UnreadableFilesAreRefusedAndThePictureKept) {
    std::vector<std::uint8_t> cutShort = bitmap(40, 20);
    // A BMP cut to 60 bytes, too short to hold its picture.
    cutShort.resize(60);
    // A PNG file: a picture, but of no kind the object keeps.
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                           0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    const std::string missing = (directory_.path() / "missing.bmp").string();
    view_.Picture.Kind = TrgPictureKind::Bitmap;
    view_.Picture.Bytes = bitmap(8, 8);
    // Three ways to fail: a damaged file, a foreign kind and a missing file. Each must give
    // exactly one message, beginning with the quoted path and a line break.
    for (const std::string& path :
         {write("short.bmp", cutShort), write("image.png", png), missing}) {
        SCOPED_TRACE(path);
        messages_.clear();
        // The form is built directly from the object's 8 × 8 picture and LoadFile is called on it,
        // with no modal loop.
        TrgPictureEditorForm form(view_.Picture);
        EXPECT_FALSE(form.LoadFile(path));
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_THAT(messages_[0],
                    ::testing::StartsWith("The picture cannot be loaded from \"" + path + "\".\n"));
        EXPECT_EQ(form.Picture(), view_.Picture);
        // The size label still shows the kept picture.
        EXPECT_EQ(form.SizeLabel->text().toStdString(), "8 x 8");
    }
}

TEST_F(PictureEditorTest, ClearingGivesAnEmptyPictureAndCancelNothing) {
    view_.Picture.Kind = TrgPictureKind::Bitmap;
    view_.Picture.Bytes = bitmap(8, 8);
    const TrgPictureData original = view_.Picture;
    // Clearing and then OK gives a value that holds an empty picture. That differs from nullopt,
    // which means nothing to apply.
    const std::optional<TrgPictureData> cleared = edit([](TrgPictureEditorForm& form) {
        form.ClearButton->click();
        EXPECT_TRUE(form.SizeLabel->text().isEmpty());
        EXPECT_FALSE(form.ClearButton->isEnabled());
        form.OkButton->click();
    });
    ASSERT_TRUE(cleared.has_value());
    EXPECT_TRUE(cleared->IsEmpty());
    EXPECT_EQ(view_.Picture, original);

    const std::string path = write("other.bmp", bitmap(4, 4));
    // Cancel returns nullopt even after a file was loaded.
    EXPECT_EQ(edit([&](TrgPictureEditorForm& form) {
                  form.LoadFile(path);
                  form.CancelButton->click();
              }),
              std::nullopt);
    // OK with the picture unchanged also returns nullopt.
    EXPECT_EQ(edit([](TrgPictureEditorForm& form) { form.OkButton->click(); }), std::nullopt);
}

}  // namespace
}  // namespace orvane::testing
