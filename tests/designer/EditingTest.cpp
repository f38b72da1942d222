// EditingTest.cpp: what editing the only selected object opens (Enter, Ctrl+Enter, a double
// click), the undo entry of what the editor changed, and the shortcut keys that change the
// selection's frame and style or the grid.
#include "tests/designer/SurfaceFixture.h"

#include "designer/DesignEditorDialogs.h"
#include "designer/TrgDesignScrollArea.h"
#include "designer/TrgInsertFieldsForm.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgSubReportView.h"
#include "platform/gui/ModalWindow.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QScrollBar>

#include <string>

namespace orvane::testing {
namespace {

using ::testing::ElementsAre;

// Fixture that swaps the surface's editor callbacks for recorders. Each editor that opens logs
// "kind name" in opened_. The text editor returns textAnswer_, which starts as nullopt and so acts
// as a cancel.
class EditingTest : public SurfaceFixture {
protected:
    void SetUp() override {
        SurfaceFixture::SetUp();
        surface_->Editors.EditText = [this](const TrgView& view) -> std::optional<TrgTextEdit> {
            opened_.push_back("text " + view.Name());
            return textAnswer_;
        };
        surface_->Editors.EditPicture = [this](const TrgPictureView& view) {
            opened_.push_back("picture " + view.Name());
            return std::optional<TrgPictureData>();
        };
        // The source kind is logged as a number: 0 for master data and 1 for a group header in the
        // test below. Each band editor answers "Orders", which lands in the band's CustomFormat.
        surface_->Editors.EditBandSource = [this](const TrgView& band, DesignBandSource source) {
            opened_.push_back("band " + band.Name() + " " + std::to_string(int(source)));
            return std::optional<std::string>("Orders");
        };
        surface_->Editors.OpenPage = [this](int index) {
            opened_.push_back("page " + std::to_string(index));
        };
    }
    TrgView& named(TrgView& view, const std::string& name) {
        view.SetName(name);
        return view;
    }
    // Makes `view` the only selected object and presses Enter. Passing Ctrl gives Ctrl+Enter.
    void editOnly(TrgView& view, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        surface_->Selection()->SelectOnly(view);
        key(Qt::Key_Return, modifiers);
    }

    std::vector<std::string> opened_;
    std::optional<TrgTextEdit> textAnswer_;
};

TEST_F(EditingTest, EachKindOpensItsEditor) {
    TrgView& memo = named(add(kObjectKindMemo, 10, 10, 96, 18), "Memo1");
    TrgView& picture = named(add(kObjectKindPicture, 10, 40, 36, 36), "Picture1");
    TrgView& data = named(addBand(kBandMasterData, 100, 40), "MasterData1");
    TrgView& group = named(addBand(kBandGroupHeader, 140, 40), "GroupHeader1");
    TrgView& title = named(addBand(kBandReportTitle, 180, 40), "ReportTitle1");
    // The subreport is not named, and its editor opens the page stored in SubPageIndex.
    auto& sub = dynamic_cast<TrgSubReportView&>(add(kObjectKindSubReport, 200, 10, 50, 50));
    sub.SubPageIndex = 2;
    TrgView& locked = named(add(kObjectKindMemo, 300, 10, 96, 18), "Locked");
    // Contents editing is restricted, so Enter on this memo opens nothing.
    locked.Restrictions = kRestrictContentsEdit;

    for (TrgView* view :
         {&memo, &picture, &data, &group, &title, static_cast<TrgView*>(&sub), &locked})
        editOnly(*view);
    editOnly(picture, Qt::ControlModifier);  // Ctrl+Enter: the text editor on any object
    EXPECT_THAT(opened_, ElementsAre("text Memo1", "picture Picture1", "band MasterData1 0",
                                     "band GroupHeader1 1", "page 2", "text Picture1"));
    EXPECT_EQ(data.CustomFormat, "Orders");
    EXPECT_EQ(group.CustomFormat, "Orders");
    EXPECT_TRUE(title.CustomFormat.empty());
    // The memo's cancelled text edit and the picture's empty answer record nothing.
    EXPECT_EQ(surface_->History().UndoHistory.Count(), 2);  // the two sources that changed

    // A double click edits too; on no object it asks for the page's options.
    int pageOptions = 0;
    surface_->OnEditPage = [&] { ++pageOptions; };
    surface_->Selection()->DeselectAll();
    // This double click hits no object, so it calls OnEditPage.
    mouse(QEvent::MouseButtonDblClick, {5, 400});
    // (20, 15) lies inside the memo at 10,10 sized 96×18.
    click({20, 15});  // the first click of a double click selects
    mouse(QEvent::MouseButtonDblClick, {20, 15});
    EXPECT_EQ(pageOptions, 1);
    EXPECT_EQ(opened_.back(), "text Memo1");
}

TEST_F(EditingTest, TextEditorAnswerIsOneUndoableChange) {
    TrgView& memo = named(add(kObjectKindMemo, 10, 10, 96, 18), "Memo1");
    memo.Memo = {"old"};
    // textAnswer_ is still nullopt, so the edit counts as cancelled.
    editOnly(memo);  // cancelled: nothing recorded
    textAnswer_ = TrgTextEdit{{"old"}, {}};
    editOnly(memo);  // unchanged: nothing recorded
    EXPECT_EQ(surface_->History().UndoHistory.Count(), 0);

    textAnswer_ = TrgTextEdit{{"[Orders.\"Total\"]"}, {"if 1 then x := 2"}};
    editOnly(memo);
    EXPECT_THAT(memo.Memo, ElementsAre("[Orders.\"Total\"]"));
    EXPECT_THAT(memo.Script, ElementsAre("if 1 then x := 2"));
    // A single undo puts back both the text and the script.
    surface_->Undo();
    EXPECT_THAT(page_->Objects[0].Memo, ElementsAre("old"));
    EXPECT_TRUE(page_->Objects[0].Script.empty());
}

TEST_F(EditingTest, ShortcutKeysChangeFrameStyleAndGrid) {
    auto& memo = dynamic_cast<TrgMemoView&>(add(kObjectKindMemo, 10, 10, 96, 18));
    memo.Font.Style = 0;
    surface_->Selection()->SelectOnly(memo);
    // Ctrl+3 sets the frame width to 3.
    key(Qt::Key_3, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(memo.FrameWidth, 3.0f);
    key(Qt::Key_F, Qt::ControlModifier);
    // Ctrl+F sets all four low frame bits (15) and Ctrl+D clears them.
    EXPECT_EQ(memo.FrameTyp & 15, 15);
    key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(memo.FrameTyp & 15, 0);
    key(Qt::Key_B, Qt::ControlModifier);
    key(Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(memo.Font.Style, fsBold | fsUnderline);
    key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(memo.Font.Style, fsUnderline);
    // The six key presses (3, F, D, B, U, B) each add one undo entry.
    EXPECT_EQ(surface_->History().UndoHistory.Count(), 6);

    const bool grid = surface_->GridShow;
    // Ctrl+G toggles whether the grid is shown.
    key(Qt::Key_G, Qt::ControlModifier);
    EXPECT_NE(surface_->GridShow, grid);
}

TEST_F(SurfaceFixture, EditorDialogsEditABandsSourceAndInsertFields) {
    // The real dialogs, answered by the modal hook.
    InstallEditorDialogs(*surface_, nullptr, {});
    surface_->Report = report_.get();
    TrgView& group = addBand(kBandGroupHeader, 40, 40);
    std::vector<QString> captions;
    gui::ScopedModalStartedHook hook([&](QWidget* window) {
        captions.push_back(window->windowTitle());
        if (auto* form = qobject_cast<QDialog*>(window)) {
            if (auto* source = form->findChild<QComboBox*>("SourceCB"))
                source->setEditText(QStringLiteral(" [Orders.\"Region\"] "));
            form->findChild<QPushButton*>("OkB")->click();
        }
    });
    surface_->Selection()->SelectOnly(group);
    key(Qt::Key_Return);
    EXPECT_EQ(group.CustomFormat, "[Orders.\"Region\"]");
    surface_->Undo();
    EXPECT_TRUE(page_->Objects[0].CustomFormat.empty());
    ASSERT_EQ(captions.size(), 1u);
    // Only the group condition dialog opened for the band.
    EXPECT_TRUE(captions[0].startsWith("Group condition"));

    // Without datasets the fields dialog offers nothing to insert.
    EXPECT_EQ(AskInsertFields(report_->Dictionary), std::nullopt);
    EXPECT_EQ(captions.back(), "Insert DB fields");
}

TEST(DesignScrollAreaTest, PlacesTheSurfaceByPagePositionAndPagesBy200) {
    using Position = DesignPagePosition;
    // Too narrow: always at the left; otherwise by position.
    EXPECT_EQ(TrgDesignScrollArea::SurfaceLeft(800, 794, Position::Center), 10);
    EXPECT_EQ(TrgDesignScrollArea::SurfaceLeft(1000, 794, Position::Center), 103);
    EXPECT_EQ(TrgDesignScrollArea::SurfaceLeft(1000, 794, Position::Right), 195);
    EXPECT_EQ(TrgDesignScrollArea::SurfaceLeft(1000, 794, Position::Left), 10);

    // A plain TEST with no fixture, so it sets up the engine and application itself.
    // FinalizeEngine comes after the block so that the area and the report are destroyed first.
    ResetEngine();
    gui::ensureApplication();
    {
        TrgReport report;
        TrgPage& page = report.Pages.Add();
        TrgDesignScrollArea area;
        area.resize(1000, 500);
        area.Surface().SetPage(page);
        area.show();
        // The page is centred in the viewport and placed 10 from the top.
        EXPECT_EQ(area.Surface().pos(),
                  QPoint((area.viewport()->width() - area.Surface().width()) / 2, 10));
        QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(&area.Surface(), &pageDown);
        // PageDown sent to the surface scrolls the area by 200.
        EXPECT_EQ(area.verticalScrollBar()->value(), 200);
    }
    FinalizeEngine();
}

}  // namespace
}  // namespace orvane::testing
