// OleFormTest.cpp: the "OLE object" window: a file inserted in place of the document, editing
// refused with its message, Close keeping the window's document and Escape the object's.
// ORVANE_KEEP_OLE_EDITOR_PICTURE=<file.png> keeps a picture of the window with a PDF inserted.
#include "addins/ole/OlePresentation.h"
#include "addins/ole/TrgOLEView.h"
#include "addins/ole/TrgOleForm.h"
#include "engine/core/EngineContext.h"
#include "platform/gui/Application.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/ModalWindow.h"
#include "tests/addins/ole/OleTestDocuments.h"
#include "tests/support/TemporaryDirectory.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace orvane::testing {
namespace {

// Each test starts the engine and makes sure a GUI application exists before any window is made.
// It also writes halvesPdf() to plan.pdf in a fresh folder for InsertFile.
class OleFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        gui::ensureApplication();
        const std::string pdf = halvesPdf();
        pdfFile_ = (folder_.path() / "plan.pdf").string();
        // Opened in binary mode so the PDF bytes are written unchanged.
        std::ofstream(pdfFile_, std::ios::binary).write(pdf.data(), std::streamsize(pdf.size()));
    }
    void TearDown() override { FinalizeEngine(); }

    TemporaryDirectory folder_;
    std::string pdfFile_;
};

TEST_F(OleFormTest, InsertingAFileAndClosing) {
    std::vector<std::string> messages;
    // Every message box is answered with OK and recorded as "caption: text", so messages counts
    // the boxes shown.
    gui::ScopedMessageBoxHandler answer([&](const gui::MessageBoxRequest& request) {
        messages.push_back(request.caption + ": " + request.text);
        return gui::IDOK;
    });
    TrgOLEView view;
    // The hook runs once the modal window has started, so these checks and clicks happen inside
    // its loop. Clicking Close ends the loop and lets ShowEditor return.
    gui::ScopedModalStartedHook hook([&](QWidget* window) {
        auto* form = dynamic_cast<TrgOleForm*>(window);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), "OLE object");
        EXPECT_EQ(form->InsertButton->text(), "&Insert...");
        EXPECT_EQ(form->EditButton->text(), "&Edit...");
        EXPECT_EQ(form->CloseButton->text(), "&Close");
        EXPECT_EQ(form->StateLabel->text(), "No embedded document");
        EXPECT_FALSE(form->EditButton->isEnabled());

        // A missing file shows one box and leaves the window without a document.
        EXPECT_FALSE(form->InsertFile((folder_.path() / "missing.pdf").string()));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("Cannot open file"), std::string::npos) << messages[0];
        EXPECT_FALSE(form->Document().has_value());

        EXPECT_TRUE(form->InsertFile(pdfFile_));
        EXPECT_TRUE(form->EditButton->isEnabled());
        EXPECT_EQ(form->StateLabel->text(), "plan.pdf");
        EXPECT_FALSE(form->PictureLabel->pixmap().isNull());
        if (const char* keep = std::getenv("ORVANE_KEEP_OLE_EDITOR_PICTURE"))
            form->grab().save(keep);
        form->EditButton->click();
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[1],
                  "OLE object: Editing an embedded document in the program that made it is not "
                  "available on this system. Use Insert to embed a file in its place.");
        form->CloseButton->click();
    });
    view.ShowEditor();
    // Close keeps the inserted PDF, so the view's document now draws the PDF page.
    ASSERT_TRUE(view.Document.has_value());
    const image::Picture picture = ReadOlePresentation(view.Document->Storage, kOleAspectContent);
    ASSERT_NE(picture.raster(), nullptr);
    EXPECT_EQ(picture.raster()->pixel(50, 100), 0xFF0000FFu);  // the PDF page's blue half
}

TEST_F(OleFormTest, EscapeKeepsTheObjectsDocument) {
    std::optional<TrgOleDocument> document =
        TrgOleDocument{kOleAspectContent, Bytes{'n', 'o', 't', ' ', 'c', 'f'}};
    const std::optional<TrgOleDocument> before = document;
    gui::ScopedModalStartedHook hook([&](QWidget* window) {
        auto* form = dynamic_cast<TrgOleForm*>(window);
        ASSERT_NE(form, nullptr);
        // A damaged document says so.
        EXPECT_TRUE(form->StateLabel->text().startsWith("The embedded document is damaged: "))
            << form->StateLabel->text().toStdString();
        EXPECT_TRUE(form->InsertFile(pdfFile_));
        // reject() closes the window the way Escape does, so the PDF inserted above must not reach
        // `document`.
        form->reject();
    });
    // On Escape, EditOleDocument returns false and leaves the document as it was.
    EXPECT_FALSE(EditOleDocument(nullptr, document));
    EXPECT_EQ(document, before);
}

}  // namespace
}  // namespace orvane::testing
