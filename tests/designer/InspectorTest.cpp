// InspectorTest.cpp: the object inspector: the properties it lists for a selection and the
// page, values in the designer's units, edits applied to the selection with one undo entry and
// the restrictions they respect, renames, the page type change, and the restrictions dialog.
#include "SurfaceFixture.h"

#include "designer/DesignUnits.h"
#include "designer/inspector/InspectorEdit.h"
#include "designer/inspector/InspectorValues.h"
#include "designer/inspector/TrgHighlightForm.h"
#include "designer/inspector/TrgInspForm.h"
#include "designer/inspector/TrgRestrictionsForm.h"
#include "engine/core/model/TrgMemoView.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/ModalWindow.h"
#include "platform/text/LocaleSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

namespace orvane::testing {
namespace {

// Each test gets a fresh inspector linked to the fixture's surface and report; edits go either
// through its grid widgets or straight through ApplyInspectorEdit.
class InspectorTest : public SurfaceFixture {
protected:
    void SetUp() override {
        SurfaceFixture::SetUp();
        inspector_ = std::make_unique<TrgInspForm>();
        // The units are read through a lambda on units_, so a test can switch units and the next
        // Refresh or edit uses them without linking again.
        inspector_->Link(
            *surface_, [this] { return units_; }, report_.get());
    }
    void TearDown() override {
        // The inspector is destroyed before the base teardown, while the surface it is linked to
        // still exists.
        inspector_.reset();
        SurfaceFixture::TearDown();
    }

    TrgView& named(int kind, const std::string& name, int left, int top) {
        TrgView& view = add(kind, left, top, 80, 20);
        view.SetName(name);
        return view;
    }
    // The grid is refreshed explicitly after the selection changes, so the rows match the new
    // selection before any check reads them.
    void select(std::vector<TrgView*> views) {
        surface_->Selection()->DeselectAll();
        for (TrgView* view : views) surface_->Selection()->Select(*view, true);
        inspector_->Refresh();
    }
    std::vector<std::string> rowNames() const {
        std::vector<std::string> names;
        // Column 0 holds the property names, one per row.
        for (int row = 0; row < inspector_->Grid->rowCount(); ++row)
            names.push_back(inspector_->Grid->item(row, 0)->text().toStdString());
        return names;
    }
    // What the value column of the row `name` shows.
    std::string shown(const std::string& name) const {
        const int row = inspector_->RowOf(name);
        // RowOf gives a negative row for a property that is not listed, which shows as "<not
        // listed>".
        if (row < 0) return "<not listed>";
        QWidget* cell = inspector_->Grid->cellWidget(row, 1);
        // The value cell may be a combo box, a label, a widget holding a line edit, a bare line
        // edit, or a widget holding a label; they are tried in that order.
        if (auto* combo = qobject_cast<QComboBox*>(cell)) return combo->currentText().toStdString();
        if (auto* label = qobject_cast<QLabel*>(cell)) return label->text().toStdString();
        if (auto* edit = cell->findChild<QLineEdit*>()) return edit->text().toStdString();
        if (auto* edit = qobject_cast<QLineEdit*>(cell)) return edit->text().toStdString();
        return cell->findChild<QLabel*>()->text().toStdString();
    }
    InspectorEditResult edit(const std::string& name, const std::string& text) {
        // Applies the text as if typed into the row, using the current units_, and returns whether
        // it was applied, refused or invalid.
        return ApplyInspectorEdit(*surface_, report_.get(), units_, name, text);
    }

    int units_ = kUnitsPixels;
    std::unique_ptr<TrgInspForm> inspector_;
    std::vector<gui::MessageBoxRequest> messages_;
    int answer_ = gui::IDYES;
    // Every message box is recorded and answered with answer_, IDYES unless a test changes it;
    // messages_ and answer_ are declared first, so they are constructed before this handler that
    // uses them.
    gui::ScopedMessageBoxHandler boxes_{[this](const gui::MessageBoxRequest& request) {
        messages_.push_back(request);
        return answer_;
    }};
};

TEST_F(InspectorTest, ListsThePropertiesEverySelectedObjectHasSortedWithBlanksWhereValuesDiffer) {
    TrgView& memo = named(kObjectKindMemo, "Memo1", 40, 16);
    TrgView& picture = named(kObjectKindPicture, "Picture1", 40, 64);
    // Memo1 and Picture1 share Left 40 but differ in Top, 16 against 64.
    select({&memo, &picture});

    const std::vector<std::string> names = rowNames();
    // Names must be sorted ignoring case.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const auto& a, const auto& b) {
        return QString::compare(QString::fromStdString(a), QString::fromStdString(b),
                                Qt::CaseInsensitive) < 0;
    }));
    EXPECT_THAT(names, ::testing::IsSupersetOf({"Left", "Top", "FillColor", "Restrictions"}));
    // Single-object properties and those only one kind has are not listed.
    for (const char* absent : {"Name", "Memo", "Font", "DataField", "Flags", "Memo.Count"})
        EXPECT_EQ(inspector_->RowOf(absent), -1) << absent;
    EXPECT_EQ(shown("Left"), "40");
    EXPECT_EQ(shown("Top"), "");
    EXPECT_EQ(shown("Visible"), "True");
    EXPECT_EQ(shown("FillColor"), "clTransparent");
    EXPECT_EQ(shown("FrameStyle"), "psSolid");
    EXPECT_EQ(shown("Restrictions"), "(Restrictions)");
    // The title stays empty with more than one object selected, shows the name with one, and shows
    // the page's name with none.
    EXPECT_EQ(inspector_->TitleL->text(), "");

    select({&memo});
    EXPECT_EQ(inspector_->TitleL->text(), "Memo1");
    EXPECT_EQ(shown("Name"), "Memo1");
    EXPECT_EQ(shown("Memo"), "(Memo)");
    EXPECT_EQ(shown("Font"), "(Font)");

    select({});
    EXPECT_EQ(inspector_->TitleL->text(), "Page1");
    EXPECT_EQ(shown("Type"), "ptReport");
    EXPECT_EQ(shown("Orientation"), "poPortrait");
}

TEST_F(InspectorTest, TheGridsWidgetsApplyTheirValuesAndTheGridIsRefreshed) {
    TrgView& memo = named(kObjectKindMemo, "Memo1", 8, 8);
    int edited = 0;
    inspector_->OnEdited = [&] { ++edited; };
    select({&memo});
    auto* left =
        qobject_cast<QLineEdit*>(inspector_->Grid->cellWidget(inspector_->RowOf("Left"), 1));
    ASSERT_NE(left, nullptr);
    left->setText("64");
    // Emitting returnPressed applies the typed text just as pressing Enter would.
    emit left->returnPressed();
    QApplication::processEvents();  // the replaced row widgets go
    EXPECT_EQ(memo.Left, 64);
    EXPECT_EQ(shown("Left"), "64");

    auto* style =
        qobject_cast<QComboBox*>(inspector_->Grid->cellWidget(inspector_->RowOf("FrameStyle"), 1));
    ASSERT_NE(style, nullptr);
    // Choosing psDot is expected to store FrameStyle 2.
    emit style->activated(style->findText("psDot"));
    QApplication::processEvents();
    EXPECT_EQ(memo.FrameStyle, 2);
    EXPECT_EQ(shown("FrameStyle"), "psDot");
    EXPECT_EQ(edited, 2);
    // Each widget edit called OnEdited once and recorded one undo entry.
    EXPECT_EQ(surface_->History().UndoHistory.Count(), 2);

    // Editors are offered where one is installed.
    const auto hasButton = [&](const char* name) {
        return inspector_->Grid->cellWidget(inspector_->RowOf(name), 1)
                   ->findChild<QToolButton*>() != nullptr;
    };
    // Font and FillColor carry an editor button in their cell, DisplayFormat none.
    EXPECT_TRUE(hasButton("Font"));
    EXPECT_TRUE(hasButton("FillColor"));
    EXPECT_FALSE(hasButton("DisplayFormat"));
}

TEST_F(InspectorTest, LengthsShowInTheUnitsWithTheLocalesSeparatorAndAreReadBack) {
    // The comma locale holds for this test only, so the shown values use ',' as the decimal
    // separator.
    const text::ScopedLocaleSettings comma(text::LocaleSettings::russian());
    TrgView& memo = named(kObjectKindMemo, "Memo1", 18, 36);
    units_ = kUnitsMm;
    select({&memo});
    // In millimetres 18 pixels show as 5,00, so 3.6 pixels make a millimetre; 36 pixels give 10,00
    // and a frame width of 1 gives 1 / 3.6, shown as 0,28.
    EXPECT_EQ(shown("Left"), "5,00");
    EXPECT_EQ(shown("Top"), "10,00");
    EXPECT_EQ(shown("FrameWidth"), "0,28");  // a length too: 1 unit

    EXPECT_EQ(edit("Left", "10,00"), InspectorEditResult::Applied);
    EXPECT_EQ(memo.Left, 36);
    // A dot is read as well: 2.5 mm times 3.6 gives 9.
    EXPECT_EQ(edit("Top", "2.5"), InspectorEditResult::Applied);
    EXPECT_EQ(memo.Top, 9);
    units_ = kUnitsInches;
    // One inch is 25.4 mm, and 25.4 × 3.6 = 91.44 is stored as 91.
    EXPECT_EQ(edit("Width", "1"), InspectorEditResult::Applied);
    EXPECT_EQ(memo.Width, 91);  // 25,4 mm

    // A page's sheet size too, converted back from millimetres.
    select({});
    // The select above refreshed the grid in inches; units_ is switched back and the grid
    // refreshed again.
    units_ = kUnitsMm;
    inspector_->Refresh();
    EXPECT_EQ(shown("Width"), "210,00");
}

TEST_F(InspectorTest, AnEditSkipsObjectsThatMayNotMoveIsOneUndoEntryAndIsUndone) {
    TrgView& free = named(kObjectKindMemo, "Memo1", 8, 8);
    TrgView& fixed = named(kObjectKindMemo, "Memo2", 16, 40);
    fixed.Restrictions = kRestrictMove;
    int modified = 0;
    surface_->OnModified = [&] { ++modified; };
    // Memo2 may not move; both are selected, so each edit goes to both.
    select({&free, &fixed});

    EXPECT_EQ(edit("Left", "100"), InspectorEditResult::Applied);
    EXPECT_EQ(free.Left, 100);
    // The Left edit is applied yet passes over the object that may not move.
    EXPECT_EQ(fixed.Left, 16);
    EXPECT_EQ(edit("Width", "120"), InspectorEditResult::Applied);  // only moving is barred
    EXPECT_EQ(fixed.Width, 120);
    EXPECT_EQ(surface_->History().UndoHistory.Count(), 2);
    // Only at least one OnModified call per edit is required.
    EXPECT_GE(modified, 2);

    // One Undo per edit restores both rectangles.
    surface_->Undo();
    surface_->Undo();
    EXPECT_EQ(rectOf(free), std::make_tuple(8, 8, 80, 20));
    EXPECT_EQ(rectOf(fixed), std::make_tuple(16, 40, 80, 20));
}

TEST_F(InspectorTest, TextsThatAreNoValueAreShownAndChangeNothing) {
    TrgView& memo = named(kObjectKindMemo, "Memo1", 8, 8);
    select({&memo});
    struct Case {
        const char* property;
        const char* text;
        const char* message;
    };
    // Each bad text gets one "Error" message box with its own wording, returns Invalid and leaves
    // the memo and the history as they were.
    for (const Case& c : {Case{"Left", "abc", "'abc' is not a valid number"},
                          Case{"GapX", "1.5", "'1.5' is not a valid integer value"},
                          Case{"FillColor", "$GG", "'$GG' is not a valid color"}}) {
        messages_.clear();
        EXPECT_EQ(edit(c.property, c.text), InspectorEditResult::Invalid) << c.property;
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_EQ(messages_[0].text, c.message);
        EXPECT_EQ(messages_[0].caption, "Error");
    }
    EXPECT_EQ(memo.Left, 8);
    EXPECT_EQ(surface_->History().UndoHistory.Count(), 0);

    // Colours typed as "$" and hexadecimal digits (red in the low byte) or by name.
    EXPECT_EQ(edit("FillColor", "$00FF00"), InspectorEditResult::Applied);
    EXPECT_EQ(memo.FillColor, 0x00FF00u);
    // Colour names are read regardless of case.
    EXPECT_EQ(edit("FrameColor", "clred"), InspectorEditResult::Applied);
    EXPECT_EQ(memo.FrameColor, 0xFFu);
    // Booleans likewise: "FALSE" is read as false.
    EXPECT_EQ(edit("Visible", "FALSE"), InspectorEditResult::Applied);
    EXPECT_EQ(memo.Visible, 0);
    inspector_->Refresh();
    // After a refresh the colours show by name, $00FF00 as clLime.
    EXPECT_EQ(shown("FillColor"), "clLime");
    EXPECT_EQ(shown("Visible"), "False");
}

TEST_F(InspectorTest, ARenameIsRefusedWhenTheNameIsTakenOrTheObjectMayNotBeModified) {
    TrgView& first = named(kObjectKindMemo, "Memo1", 8, 8);
    TrgView& second = named(kObjectKindMemo, "Memo2", 8, 40);
    TrgPage& other = report_->Pages.Add();
    other.Objects.Add(CreateObject(kObjectKindMemo, "")).SetName("Total");
    struct Case {
        std::uint16_t restrictions;
        const char* name;
        bool renamed;
    };
    // Refused here: Memo1, which the first object holds, its lower-case form, Total from another
    // page, an empty name, and any name for an object restricted from modification; MEMO2, only a
    // case change of the object's own name, and the free Amount are accepted.
    for (const Case& c : {Case{0, "Memo1", false}, Case{0, "memo1", false},
                          Case{0, "Total", false},  // on another page of the report
                          Case{0, "", false}, Case{kRestrictModify, "Amount", false},
                          Case{0, "MEMO2", true}, Case{0, "Amount", true}}) {
        // Each case starts again from Memo2 with the case's restrictions and a fresh selection,
        // since an accepted rename changes the name.
        second.SetName("Memo2");
        second.Restrictions = c.restrictions;
        select({&second});
        edit("Name", c.name);
        // The edit's result is not checked; only the resulting name is.
        EXPECT_EQ(second.Name(), c.renamed ? c.name : "Memo2") << c.name;
    }
    EXPECT_EQ(first.Name(), "Memo1");
}

TEST_F(InspectorTest, ABandRenameTakesTheChildBandReferencesAlongAndIsUndoneWithThem) {
    auto& master = static_cast<TrgBandView&>(addBand(kBandMasterData, 40, 30));
    master.SetName("MasterData1");
    TrgView& child = addBand(kBandChild, 100, 30);
    child.SetName("Child1");
    // The master band names Child1 as its child band, which the rename has to follow.
    master.ChildBand = "Child1";
    select({&child});

    EXPECT_EQ(edit("Name", "Notes"), InspectorEditResult::Applied);
    EXPECT_EQ(child.Name(), "Notes");
    EXPECT_EQ(master.ChildBand, "Notes");
    select({&master});
    EXPECT_EQ(shown("ChildBand"), "Notes");

    // One Undo reverts the rename and the reference together; the bands are read back by position,
    // the master first as it was added first.
    surface_->Undo();
    EXPECT_EQ(page_->Objects[1].Name(), "Child1");
    EXPECT_EQ(static_cast<TrgBandView&>(page_->Objects[0]).ChildBand, "Child1");
}

TEST_F(InspectorTest, ChangingThePageTypeAsksBeforeItDeletesTheObjects) {
    named(kObjectKindMemo, "Memo1", 8, 8);
    select({});
    // Answering No to the question refuses the change.
    answer_ = gui::IDNO;
    EXPECT_EQ(edit("Type", "ptDialog"), InspectorEditResult::Refused);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, "This will delete all objects on this page.");
    EXPECT_EQ(messages_[0].caption, "Warning");
    EXPECT_EQ(messages_[0].buttonSet, gui::MessageButtons::YesNo);
    EXPECT_EQ(messages_[0].icon, gui::MessageIcon::Warning);
    EXPECT_EQ(page_->PageType, ptReport);
    EXPECT_EQ(page_->Objects.Count(), 1);

    answer_ = gui::IDYES;
    // Answering Yes changes the type, deletes the page's objects and sizes the surface to the
    // page's FormWidth.
    EXPECT_EQ(edit("Type", "ptDialog"), InspectorEditResult::Applied);
    EXPECT_EQ(page_->PageType, ptDialog);
    EXPECT_EQ(page_->Objects.Count(), 0);
    EXPECT_EQ(surface_->width(), page_->FormWidth);
    inspector_->Refresh();
    // A dialog page lists a Caption, expected to read "Form".
    EXPECT_EQ(shown("Caption"), "Form");
    EXPECT_EQ(shown("Left"), "220");  // dialog pages show plain numbers, whatever the units

    // An empty page changes its type without asking.
    messages_.clear();
    EXPECT_EQ(edit("Type", "ptReport"), InspectorEditResult::Applied);
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(page_->PageType, ptReport);
}

TEST_F(InspectorTest, TheRestrictionsDialogSetsTheCheckedBitsOnEverySelectedObject) {
    TrgView& first = named(kObjectKindMemo, "Memo1", 8, 8);
    TrgView& second = named(kObjectKindPicture, "Picture1", 8, 40);
    second.Restrictions = kRestrictDelete;
    int edited = 0;
    inspector_->OnEdited = [&] { ++edited; };
    select({&first, &second});

    std::vector<QString> texts;
    // The hook runs once the modal dialog has started, checks its boxes, ticks Don't move and
    // presses OK.
    gui::ScopedModalStartedHook hook([&](QWidget* window) {
        EXPECT_EQ(window->windowTitle(), "Object's restrictions");
        auto* form = static_cast<TrgRestrictionsForm*>(window);
        for (QCheckBox* box : form->CB) texts.push_back(box->text());
        // CB[5] and CB[6] are Don't move and Don't delete, by the order of the texts checked
        // below.
        EXPECT_FALSE(form->CB[5]->isChecked());
        EXPECT_TRUE(form->CB[6]->isChecked());  // preset from the last selected object
        form->CB[5]->setChecked(true);          // "Don't move"
        form->OkB->click();
    });
    inspector_->RunEditor("Restrictions");
    EXPECT_THAT(
        texts, ::testing::ElementsAre("Don't edit memo", "Don't edit script", "Don't edit contents",
                                      "Don't modify", "Don't size", "Don't move", "Don't delete"));
    // The dialog's checked set is written to every selected object, so Memo1 gains Don't delete as
    // well as Don't move.
    EXPECT_EQ(first.Restrictions, kRestrictMove | kRestrictDelete);
    EXPECT_EQ(second.Restrictions, kRestrictMove | kRestrictDelete);
    // Both objects change under one undo entry and one OnEdited call.
    EXPECT_EQ(surface_->History().UndoHistory.Count(), 1);
    EXPECT_EQ(edited, 1);

    // The single Undo gives each object back its own earlier restrictions.
    surface_->Undo();
    EXPECT_EQ(page_->Objects[0].Restrictions, 0);
    EXPECT_EQ(page_->Objects[1].Restrictions, kRestrictDelete);
}

TEST_F(InspectorTest, TheFontAndHighlightEditorsChangeTheSelectedTextsAsOneEntryEach) {
    auto& memo = static_cast<TrgMemoView&>(named(kObjectKindMemo, "Memo1", 8, 8));
    memo.Font.Color = 0xFF;
    select({&memo});
    {
        // OK on what the dialog shows changes nothing, though it shows another family for a
        // font that is not installed.
        gui::ScopedModalStartedHook hook(
            [](QWidget* window) { static_cast<QFontDialog*>(window)->accept(); });
        inspector_->RunEditor("Font");
    }
    TrgFont unchanged;
    unchanged.Color = 0xFF;
    // The font compares equal to a default TrgFont with only Color set, and no undo entry is
    // recorded.
    EXPECT_EQ(memo.Font, unchanged);
    EXPECT_EQ(surface_->History().UndoHistory.Count(), 0);
    // The font is changed directly, so this change adds no undo entry.
    memo.Font.Name = "DejaVu Sans";
    {
        gui::ScopedModalStartedHook hook([](QWidget* window) {
            auto* dialog = qobject_cast<QFontDialog*>(window);
            ASSERT_NE(dialog, nullptr);
            QFont font = dialog->currentFont();
            // Only size and underline are changed in the dialog's current font before OK.
            font.setPointSize(14);
            font.setUnderline(true);
            dialog->setCurrentFont(font);
            dialog->accept();
        });
        inspector_->RunEditor("Font");
    }
    EXPECT_EQ(memo.Font.Size, 14);
    EXPECT_EQ(memo.Font.Style, fsUnderline);
    EXPECT_EQ(memo.Font.Color, 0xFFu);  // not the dialog's to change
    {
        gui::ScopedModalStartedHook hook([](QWidget* window) {
            auto* form = static_cast<TrgHighlightForm*>(window);
            // The condition, italic and a fill colour name are filled in and OK is pressed.
            form->ConditionE->setText("Value > 100");
            form->ItalicCB->setChecked(true);
            form->FillColorE->setText("clYellow");
            form->OkB->click();
        });
        inspector_->RunEditor("Highlight");
    }
    EXPECT_EQ(memo.HighlightCondition, "Value > 100");
    EXPECT_EQ(memo.Highlight.FontStyle, fsBold | fsItalic);  // bold: the highlight's default
    // clYellow is expected to be stored as 0xFFFF.
    EXPECT_EQ(memo.Highlight.FillColor, 0xFFFFu);
    // The font change and the highlight change make one undo entry each.
    EXPECT_EQ(surface_->History().UndoHistory.Count(), 2);
}

}  // namespace
}  // namespace orvane::testing
