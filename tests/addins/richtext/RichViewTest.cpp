// RichViewTest.cpp: the rich text object: its stored form (with and without text, an end
// offset past the text), names and property list, expressions replaced in their formatting or
// kept with "TextOnly", an invisible object, drawing at two scales, the editor, and a text
// three sheets long split across them without losing or repeating a character.
#include "addins/richtext/TrgRichEditForm.h"
#include "addins/richtext/TrgRichView.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/ObjectFactory.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/expr/TrgVariables.h"
#include "platform/canvas/QtCanvas.h"
#include "platform/gui/Application.h"
#include "platform/gui/ModalWindow.h"
#include "platform/richtext/RtfReader.h"
#include "tests/engine/build/BuildFixture.h"

#include <QImage>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <cstdlib>

namespace orvane::testing {
namespace {

// A paragraph of plain words, then one whose middle word is bold and red.
const char* kGreetingRtf =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;"
    "\\red0\\green0\\blue255;}\\f0\\fs24 Dear [Name],\\par "
    "Total: {\\b\\cf1 [Total]} {\\cf2 EUR}\\par}";

// Adds to the build fixture a Qt application, created before any text document or widget, the
// registered rich object, the current report, and the globals Name and Total that kGreetingRtf's
// brackets refer to.
class RichViewTest : public BuildFixture {
protected:
    void SetUp() override {
        BuildFixture::SetUp();
        gui::ensureApplication();
        RegisterRichObject();
        Engine().CurrentReport = report_.get();
        Engine().GlobalVariables().SetVariable("Name", Value::string("Ms Tanaka"));
        Engine().GlobalVariables().SetVariable("Total", Value::integer(125));
    }
    void TearDown() override {
        // The rich object is unregistered before the base fixture tears down.
        UnregisterRichObject();
        BuildFixture::TearDown();
    }

    // The plain text of the rich objects a finished page holds, in order.
    std::vector<std::string> printedTexts(int page) {
        std::vector<std::string> texts;
        TrgStreamReader reader(report_->EMFPages[page].Stream);
        // The page stream's first byte comes before the records and is skipped; each record is
        // then rebuilt as a view, and only rich views are kept.
        reader.ReadByte();
        while (!reader.AtEnd()) {
            const std::unique_ptr<TrgView> view = ReadPageRecord(reader);
            if (auto* rich = dynamic_cast<TrgRichView*>(view.get()))
                texts.push_back(rich->DesignDocument()->toPlainText().toStdString());
        }
        return texts;
    }
};

// The object's own bytes after the common data.
std::string ownData(TrgRichView& view) {
    // The same prefix trick as above: the base class's save gives the common data, and the
    // object's own bytes are the rest of the full save.
    TrgStreamWriter common;
    view.TrgView::SaveToStream(common);
    TrgStreamWriter whole;
    view.SaveToStream(whole);
    return whole.Bytes().substr(common.Bytes().size());
}

TEST_F(RichViewTest, StoredFormWithAndWithoutText) {
    TrgRichView view;
    EXPECT_EQ(view.BaseName(), "Rich");
    EXPECT_EQ(view.GapX, 2);
    EXPECT_EQ(view.GapY, 1);
    // Without text: the byte 0 and the end offset just after it.
    const std::string empty = ownData(view);
    ASSERT_EQ(empty.size(), 5u);
    EXPECT_EQ(empty[0], '\0');

    // A save and load must give back the RTF exactly and leave the reader at the end of the
    // stream.
    view.RichText = kGreetingRtf;
    TrgStreamWriter writer;
    view.SaveToStream(writer);
    const std::string bytes = writer.TakeBytes();
    TrgStreamReader reader(bytes);
    TrgRichView back;
    back.LoadFromStream(reader);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(back.RichText, kGreetingRtf);

    // An end offset past the text: the reader moves there, the text stays the RTF group.
    std::string padded = bytes + "tail";
    // The end offset is the four bytes just before the RTF text: with 100 bytes and a text of 80,
    // it starts at byte 16.
    const std::size_t offsetAt = bytes.size() - std::string(kGreetingRtf).size() - 4;
    const std::uint32_t end = static_cast<std::uint32_t>(padded.size());
    // The offset is rewritten, lowest byte first, to the length of the padded stream, past "tail";
    // the reader must jump there without taking "tail" into the text.
    for (int i = 0; i < 4; ++i) padded[offsetAt + i] = static_cast<char>(end >> (8 * i));
    TrgStreamReader paddedReader(padded);
    TrgRichView skipped;
    skipped.LoadFromStream(paddedReader);
    EXPECT_TRUE(paddedReader.AtEnd());
    EXPECT_EQ(skipped.RichText, kGreetingRtf);
}

TEST_F(RichViewTest, NamesAndPropertyList) {
    TrgRichView view;
    // Setting TEXTONLY in capitals sets the kRichTextOnly bit, and the popup menu's last entry is
    // the matching "Text only" item.
    view.SetPropValue("TEXTONLY", Value::boolean(true));
    EXPECT_EQ(view.Flags & kRichTextOnly, kRichTextOnly);
    view.DefineProperties();
    ASSERT_NE(view.FindProperty("Lines"), nullptr);
    EXPECT_EQ(view.FindProperty("Lines")->PropType, 0x140);
    EXPECT_EQ(view.FindProperty("GapX")->PropType, kPropInteger);
    EXPECT_EQ(view.FindProperty("TextOnly")->PropType, kPropBoolean);
    EXPECT_EQ(view.FindProperty("DataField")->PropType, 0x141);
    TrgPopupMenu menu;
    view.BuildPopupMenu(menu);
    EXPECT_EQ(menu.back().Caption, "Text only");
}

TEST_F(RichViewTest, ExpressionsTakeTheFormatOfTheirBracket) {
    TrgPage& page = report_->Pages.Add();
    auto& view =
        static_cast<TrgRichView&>(page.Objects.Add(CreateObject(kObjectKindAddIn, "TrgRichView")));
    view.RichText = kGreetingRtf;
    view.Width = 300;
    view.Height = 40;
    std::string stream;
    // PrintToPage appends one page record to the string, and ReadPageRecord rebuilds the printed
    // view from it.
    view.PrintToPage(stream);
    TrgStreamReader reader(stream);
    const std::unique_ptr<TrgView> printed = ReadPageRecord(reader);
    const auto document = static_cast<TrgRichView&>(*printed).DesignDocument();
    // The brackets are replaced by the global values, and 125 keeps the bold red format of the
    // group that held [Total], while EUR keeps its blue.
    EXPECT_EQ(document->toPlainText().toStdString(), "Dear Ms Tanaka,\nTotal: 125 EUR");
    QTextCursor cursor = document->find("125");
    ASSERT_FALSE(cursor.isNull());
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(document->find("EUR").charFormat().foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(view.RichText, kGreetingRtf);  // the design text stays

    // Text only: the brackets print as they are; an invisible object prints nothing.
    view.Flags |= kRichTextOnly;
    // Cleared so the reader below starts at the new record.
    stream.clear();
    view.PrintToPage(stream);
    TrgStreamReader literal(stream);
    EXPECT_EQ(static_cast<TrgRichView&>(*ReadPageRecord(literal))
                  .DesignDocument()
                  ->toPlainText()
                  .toStdString(),
              "Dear [Name],\nTotal: [Total] EUR");
    // An invisible object measures 0 high and writes no record at all.
    view.Visible = 0;
    EXPECT_EQ(view.MeasureHeight(), 0);
    stream.clear();
    view.PrintToPage(stream);
    EXPECT_TRUE(stream.empty());
}

TEST_F(RichViewTest, DrawsItsRunsAtAnyScale) {
    TrgRichView view;
    view.RichText = kGreetingRtf;
    view.Left = 10;
    view.Top = 10;
    view.Width = 300;
    view.Height = 60;
    const auto colours = [&](double scale) {
        QImage image(700, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        // Print mode is on only around Draw and switched back afterwards, so later drawing sees
        // the designer mode again.
        Engine().PrintMode = true;
        view.DrawScaleX = view.DrawScaleY = scale;
        {
            // The canvas is closed at the end of this block, before the image's pixels are read.
            canvas::QtCanvas canvas(image);
            view.Draw(canvas);
        }
        Engine().PrintMode = false;
        // Setting the environment variable saves each picture into that folder, named by its
        // scale.
        if (const char* keep = std::getenv("ORVANE_KEEP_RICH_PICTURES"))
            image.save(QString("%1/rich-%2.png").arg(keep).arg(scale));
        int red = 0, blue = 0, black = 0, outside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The object spans 300 × 60 units from (10, 10), scaled: at scale 2 it reaches x
                // 610 and y 130, still within the 700 × 200 image.
                const bool inside = x < 10 + 300 * scale && y < 10 + 60 * scale;
                if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++red;
                if (c.blue() > 200 && c.red() < 80 && c.green() < 80) ++blue;
                if (c.lightness() < 60) ++black;
                if (!inside && c != Qt::white) ++outside;
            }
        return std::array<int, 4>{red, blue, black, outside};
    };
    const auto once = colours(1.0);
    const auto twice = colours(2.0);
    EXPECT_GT(once[0], 10);  // the bold red bracket
    EXPECT_GT(once[1], 10);  // the blue word
    EXPECT_GT(once[2], 50);  // the black text
    EXPECT_EQ(once[3], 0);   // nothing outside the object
    // Doubling the scale roughly quadruples the area of each glyph, so more than three times the
    // red and black pixels are required.
    EXPECT_GT(twice[0], 3 * once[0]);
    EXPECT_GT(twice[2], 3 * once[2]);
    EXPECT_EQ(twice[3], 0);
}

TEST_F(RichViewTest, ALongTextSplitsOverThreeSheetsLosingNothing) {
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
    std::string expected;
    for (int i = 1; i <= 150; ++i) {
        // Each of the 150 lines has a bold number; the expected text joins the plain lines with
        // newlines.
        rtf += "Line {\\b " + std::to_string(i) + "} of the letter\\par ";
        expected +=
            (i > 1 ? "\n" : "") + std::string("Line ") + std::to_string(i) + " of the letter";
    }
    rtf += "}";
    TrgPage& page = report_->Pages.Add();
    auto& band = static_cast<TrgBandView&>(page.Objects.Add(CreateObject(kObjectKindBand, "")));
    band.FrameTyp = kBandMasterData;
    band.CustomFormat = "1";
    // The band and the view are each 40 high, so the text can only fit by stretching the band and
    // breaking it across sheets.
    band.Flags = kFlagStretched | kBandBreaked;
    band.Width = 720;
    band.Height = 40;
    auto& view =
        static_cast<TrgRichView&>(page.Objects.Add(CreateObject(kObjectKindAddIn, "TrgRichView")));
    view.RichText = rtf;
    view.Left = 20;
    view.Width = 400;
    view.Height = 40;
    build();
    ASSERT_GE(report_->EMFPages.Count(), 3);
    std::string joined;
    // Each sheet must hold exactly one rich object, and the pieces joined with newlines must equal
    // the whole text, so a line lost or repeated at a break, or a break inside a line, fails.
    for (int i = 0; i < report_->EMFPages.Count(); ++i) {
        const std::vector<std::string> texts = printedTexts(i);
        ASSERT_EQ(texts.size(), 1u) << "sheet " << i;
        if (!joined.empty()) joined += "\n";
        joined += texts[0];
    }
    EXPECT_EQ(joined, expected);
}

TEST_F(RichViewTest, TheEditorAppliesOrCancels) {
    std::string rtf = kGreetingRtf;
    // The hook runs when the modal form opens: it checks the captions, appends " [Date]" and
    // applies, so EditRichText returns true with the changed RTF.
    gui::ScopedModalStartedHook apply([](QWidget* window) {
        auto* form = dynamic_cast<TrgRichEditForm*>(window);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), "Rich Edit");
        EXPECT_EQ(form->ApplyButton->text(), "Apply changes");
        // The cursor is moved to the end so the inserted text follows "EUR".
        form->Editor->moveCursor(QTextCursor::End);
        form->InsertText(" [Date]");
        form->ApplyButton->click();
    });
    EXPECT_TRUE(EditRichText(nullptr, rtf));
    EXPECT_NE(richtext::readRtf(rtf)->toPlainText().toStdString().find("EUR [Date]"),
              std::string::npos);
    const std::string before = rtf;
    // Cancelling throws the inserted text away: EditRichText returns false and leaves the string
    // unchanged.
    gui::ScopedModalStartedHook cancel([](QWidget* window) {
        auto* form = dynamic_cast<TrgRichEditForm*>(window);
        ASSERT_NE(form, nullptr);
        form->InsertText("lost");
        form->CancelButton->click();
    });
    EXPECT_FALSE(EditRichText(nullptr, rtf));
    EXPECT_EQ(rtf, before);
}

}  // namespace
}  // namespace orvane::testing
