// TextEditorTest.cpp: the text editor of an object driven offscreen: the panes the object's
// restrictions make read-only, the fonts of the panes, expressions, variables and fields
// inserted into the pane last worked in, a script error that keeps the editor open with the
// cursor on it, and the lines it returns without touching the object.
#include "EditorFixture.h"

#include "designer/editors/TrgExpressionForm.h"
#include "designer/editors/TrgMemoEditorForm.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPictureView.h"
#include "platform/gui/ModalWindow.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTreeWidget>

#include <functional>

namespace orvane::testing {
namespace {

// Adds a memo object to edit and helpers that imitate a user working in the editor's panes.
class TextEditorTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        memo_.SetName("Memo1");
        // The text has two lines, the second empty, so the text pane shows "Total: [Total]"
        // followed by a newline. Typing at the end therefore fills the second line.
        memo_.Memo = {"Total: [Total]", ""};
        memo_.Script = {"begin", "end"};
    }

    // The editor of `view` run through EditText, with `act` working it once it shows.
    std::optional<TrgTextEdit> edit(const TrgView& view,
                                    const std::function<void(TrgMemoEditorForm&)>& act) {
        // The hook runs `act` once the editor is shown modally. EditText returns only after the
        // form closes, with whatever result the form produced.
        gui::ScopedModalStartedHook hook([&](QWidget* window) {
            auto* form = dynamic_cast<TrgMemoEditorForm*>(window);
            ASSERT_NE(form, nullptr);
            act(*form);
        });
        return EditText(nullptr, view, nullptr);
    }

    // Sends a focus-in event directly instead of giving real focus, so the form records this pane
    // as the one last worked in even with no window shown.
    static void workIn(QPlainTextEdit* pane) {
        QFocusEvent focus(QEvent::FocusIn);
        QApplication::sendEvent(pane, &focus);
    }
    // Inserts through the cursor, like typing, instead of replacing the whole text.
    static void typeAtEnd(QPlainTextEdit* pane, const QString& text) {
        pane->moveCursor(QTextCursor::End);
        pane->textCursor().insertText(text);
    }
    static void chooseDictionaryItem(QTreeWidget* tree, const QString& text) {
        // The match is exact and searches the whole tree, and exactly one item must be found, so a
        // name that appears twice fails the test.
        const QList<QTreeWidgetItem*> found =
            tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        tree->setCurrentItem(found.front());
    }

    // The object being edited. The tests check that editing never changes its Memo or Script.
    TrgMemoView memo_;
};

TEST_F(TextEditorTest, RestrictionsMakePanesReadOnlyAndWorkStartsInAnEditableOne) {
    const struct {
        std::uint16_t restrictions;
        bool memoReadOnly, scriptReadOnly, insertionEnabled;
    } cases[] = {{0, false, false, true},
                 {kRestrictMemoEdit, true, false, true},
                 {kRestrictScriptEdit, false, true, true},
                 {kRestrictMemoEdit | kRestrictScriptEdit, true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.restrictions);
        memo_.Restrictions = c.restrictions;
        TrgMemoEditorForm form(memo_, items_, {});
        EXPECT_EQ(form.MemoEdit->isReadOnly(), c.memoReadOnly);
        EXPECT_EQ(form.ScriptEdit->isReadOnly(), c.scriptReadOnly);
        EXPECT_EQ(form.ExpressionButton->isEnabled(), c.insertionEnabled);
        EXPECT_EQ(form.InsertItemButton->isEnabled(), c.insertionEnabled);
        // Inserting into a read-only pane changes nothing.
        workIn(form.MemoEdit);
        // The text pane is made current before inserting. When it is read-only, "[1 + 2]" must not
        // appear in it.
        form.InsertExpression("1 + 2");
        EXPECT_EQ(form.MemoEdit->toPlainText().contains("[1 + 2]"), !c.memoReadOnly);
    }
}

TEST_F(TextEditorTest, PanesShowTheObjectsFontOrTheFixedOnes) {
    memo_.Font.Name = "Times New Roman";
    memo_.Font.Size = 14;
    memo_.Font.Style = fsBold | fsItalic;
    TrgEditorFonts fonts;
    fonts.TextFontName = "Verdana";
    fonts.TextFontSize = 9;
    fonts.ScriptFontName = "Courier";
    fonts.ScriptFontSize = 11;
    TrgPictureView picture;
    const struct {
        const TrgView* view;
        bool useDefaultFont;
        const char* family;
        int size;
        bool bold;
    } cases[] = {{&memo_, true, "Times New Roman", 14, true},
                 {&memo_, false, "Verdana", 9, false},
                 {&picture, true, "Verdana", 9, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        fonts.UseDefaultFont = c.useDefaultFont;
        TrgMemoEditorForm form(*c.view, items_, fonts);
        EXPECT_EQ(form.MemoEdit->font().family(), c.family);
        EXPECT_EQ(form.MemoEdit->font().pointSize(), c.size);
        EXPECT_EQ(form.MemoEdit->font().bold(), c.bold);
        EXPECT_EQ(form.ScriptEdit->font().family(), "Courier");
        EXPECT_EQ(form.ScriptEdit->font().pointSize(), 11);
    }
}

TEST_F(TextEditorTest, InsertionsGoToThePaneLastWorkedInBracketedOnlyInTheText) {
    const struct {
        bool inScript;
        const char* item;  // dictionary item, or nullptr for the expression builder
        const char* inserted;
    } cases[] = {
        {false, nullptr, "[Total * 2]"},
        {true, nullptr, "Total * 2"},
        {false, "Unit Price", "[Unit Price]"},
        {true, "Unit Price", "[Unit Price]"},
        {false, "Order No", "[Orders.\"Order No\"]"},
        {true, "Order No", "Orders.\"Order No\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.item ? c.item : "expression") << c.inScript);
        memo_.Memo = {"Sum: "};
        memo_.Script = {"x := "};
        TrgMemoEditorForm form(memo_, items_, {});
        QPlainTextEdit* pane = c.inScript ? form.ScriptEdit : form.MemoEdit;
        workIn(pane);
        // The cursor is put at the end, so each insertion is appended after "Sum: " or "x := ".
        pane->moveCursor(QTextCursor::End);
        if (c.item == nullptr) {
            // The expression builder is itself modal. The hook fills in its expression and clicks
            // OK, and the click on ExpressionButton returns only after that.
            gui::ScopedModalStartedHook hook([](QWidget* window) {
                auto* builder = dynamic_cast<TrgExpressionForm*>(window);
                ASSERT_NE(builder, nullptr);
                builder->ExpressionEdit->setText("Total * 2");
                builder->OkButton->click();
            });
            form.ExpressionButton->click();
        } else {
            chooseDictionaryItem(form.Dictionary, c.item);
            form.InsertItemButton->click();
        }
        const QString before = c.inScript ? "x := " : "Sum: ";
        EXPECT_EQ(pane->toPlainText().toStdString(), (before + c.inserted).toStdString());
        // After the insertion the cursor sits just past the inserted text, at the end of the pane.
        EXPECT_EQ(pane->textCursor().position(), pane->toPlainText().size());
        QPlainTextEdit* other = c.inScript ? form.MemoEdit : form.ScriptEdit;
        EXPECT_EQ(other->toPlainText(), c.inScript ? "Sum: " : "x := ");
    }
}

// The Totals category and the Orders dataset are nodes, not items. Inserting them adds nothing, so
// the form is left unchanged and its Result is empty.
TEST_F(TextEditorTest, CategoriesAndDatasetsInsertNothing) {
    TrgMemoEditorForm form(memo_, items_, {});
    for (const char* node : {"Totals", "Orders"}) {
        chooseDictionaryItem(form.Dictionary, node);
        form.InsertItemButton->click();
    }
    EXPECT_EQ(form.Result(), std::nullopt);
}

TEST_F(TextEditorTest, ScriptErrorKeepsTheEditorOpenWithTheCursorOnIt) {
    const struct {
        const char* script;
        const char* message;
        int block;
        const char* atCursor;  // the text from the cursor to the end of its line
    } cases[] = {
        {"begin\nx := 1\n    y := 2\nend", "Line 3/5: Need \";\" or \"end\" here", 2, "y := 2"},
        // Columns count characters: one outside the basic plane is one column.
        {"begin s := '\U0001F600' x end", "Line 1/16: Need \";\" or \"end\" here", 0, "x end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Messages are cleared per case so that each case sees only its own error.
        messages_.clear();
        const std::optional<TrgTextEdit> result = edit(memo_, [&](TrgMemoEditorForm& form) {
            form.ScriptEdit->setPlainText(QString::fromUtf8(c.script));
            form.OkButton->click();
            EXPECT_THAT(messages_, ::testing::ElementsAre(c.message));
            // An OK that fails the check shows the message but leaves the form running modally, so
            // it can be corrected.
            EXPECT_TRUE(gui::isRunningModal(&form));
            const QTextCursor cursor = form.ScriptEdit->textCursor();
            EXPECT_EQ(cursor.blockNumber(), c.block);
            EXPECT_EQ(cursor.block().text().mid(cursor.positionInBlock()).toStdString(),
                      c.atCursor);
            // Once mended, OK closes it.
            form.ScriptEdit->setPlainText("begin x := 1 end");
            form.OkButton->click();
        });
        ASSERT_TRUE(result.has_value());
        EXPECT_THAT(result->Script, ::testing::ElementsAre("begin x := 1 end"));
        // Only the script was changed, so the returned Memo equals the object's original text.
        EXPECT_EQ(result->Memo, memo_.Memo);
    }
}

TEST_F(TextEditorTest, AReadOnlyScriptIsNotChecked) {
    // The script does not parse, but because the script pane is read-only it is not checked. OK
    // then closes without a message and returns the script unchanged.
    memo_.Script = {"begin x := end"};
    memo_.Restrictions = kRestrictScriptEdit;
    const std::optional<TrgTextEdit> result = edit(memo_, [&](TrgMemoEditorForm& form) {
        typeAtEnd(form.MemoEdit, "more");
        form.OkButton->click();
    });
    EXPECT_TRUE(messages_.empty());
    ASSERT_TRUE(result.has_value());
    // "more" was typed onto the empty second line, so the text keeps two lines.
    EXPECT_THAT(result->Memo, ::testing::ElementsAre("Total: [Total]", "more"));
    EXPECT_EQ(result->Script, memo_.Script);
}

TEST_F(TextEditorTest, ReturnsTheEditedLinesAndLeavesTheObjectAlone) {
    const TrgTextEdit original{memo_.Memo, memo_.Script};
    const struct {
        const char* name;
        std::function<void(TrgMemoEditorForm&)> act;
        std::optional<TrgTextEdit> expected;
    } cases[] = {
        {"text edited",
         [](TrgMemoEditorForm& form) {
             // The trailing newline becomes a final empty line, and the no-break space is kept as
             // it is.
             form.MemoEdit->setPlainText("One\nTwo\u00A0words\n");
             form.OkButton->click();
         },
         TrgTextEdit{{"One", "Two\u00A0words", ""}, original.Script}},
        {"script edited",
         [](TrgMemoEditorForm& form) {
             typeAtEnd(form.ScriptEdit, "\n");
             form.OkButton->click();
         },
         TrgTextEdit{original.Memo, {"begin", "end", ""}}},
        {"everything deleted",
         [](TrgMemoEditorForm& form) {
             form.MemoEdit->clear();
             form.ScriptEdit->clear();
             form.OkButton->click();
         },
         TrgTextEdit{}},
        {"OK without a change", [](TrgMemoEditorForm& form) { form.OkButton->click(); },
         std::nullopt},
        {"cancelled",
         [](TrgMemoEditorForm& form) {
             typeAtEnd(form.MemoEdit, "x");
             form.CancelButton->click();
         },
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(edit(memo_, c.act), c.expected);
        // Whatever the outcome, EditText only returns lines, and memo_ keeps its original text and
        // script.
        EXPECT_EQ(memo_.Memo, original.Memo);
        EXPECT_EQ(memo_.Script, original.Script);
    }
}

}  // namespace
}  // namespace orvane::testing
