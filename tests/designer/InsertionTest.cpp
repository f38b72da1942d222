// InsertionTest.cpp: the insertion tools driven by synthesized clicks and drags: the default
// rectangle of a click on the grid and its height by the last-used font size, a dragged
// rectangle, the band types a page offers, sub-reports, lines, sticky tools and the insert
// entry each insertion records.
#include "SurfaceFixture.h"

#include "designer/DesignInsertion.h"
#include "designer/TrgBandTypesForm.h"
#include "engine/core/model/AddInRegistry.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgSubReportView.h"

#include <QRadioButton>

namespace orvane::testing {
namespace {

// An add-in kind of which a page may hold one object.
class TestStampView : public TrgView {
public:
    // A page may hold only one object of this kind because of kFlagOnePerPage, and the frame width
    // of 3 lets the one-per-page test check that insertion keeps an add-in's own width instead of
    // the last-used one.
    TestStampView() {
        Flags |= kFlagOnePerPage;
        FrameWidth = 3.0f;
    }
    static const TrgViewClass& StaticClass() {
        // A function-local static, so every call hands back the same descriptor; its class name
        // "TrgStampView" is the one later given to the add-in tool, and the factory builds a fresh
        // TestStampView each time.
        static const TrgViewClass descriptor(
            "TrgStampView", &TrgView::StaticClass(),
            []() -> std::unique_ptr<TrgView> { return std::make_unique<TestStampView>(); });
        return descriptor;
    }
    const TrgViewClass& Class() const override { return StaticClass(); }
    // The test expects the first inserted stamp to be named "Stamp1", this base name followed by a
    // number.
    std::string_view BaseName() const override { return "Stamp"; }
};

class InsertionTest : public SurfaceFixture {
protected:
    // DesignLastUsed is reset before and after each test so that font size, font name, frame and
    // fill values set by one test cannot change the default rectangle or attributes of the next;
    // the engine and the surface both point at the fixture's report.
    void SetUp() override {
        SurfaceFixture::SetUp();
        DesignLastUsed() = {};
        Engine().CurrentReport = report_.get();
        surface_->Report = report_.get();
    }
    void TearDown() override {
        DesignLastUsed() = {};
        SurfaceFixture::TearDown();
    }
    // Inserted objects are appended, so the newest is the last entry; callers must have at least
    // one object on the page.
    TrgView& last() { return page_->Objects[page_->Objects.Count() - 1]; }
    int undoCount() { return surface_->History().UndoHistory.Count(); }
};

TEST_F(InsertionTest, TextClickOnTheGridTakesTheDefaultSizeByGridAndFontSize) {
    struct Case {
        int grid;
        int fontSize;
        std::tuple<int, int, int, int> rect;
    };
    // The click at 43,70 lands on 36,54 with grid 18 (2 and 3 whole steps, rounded down) and on
    // 40,64 with grid 8; the width is 6 or 12 grid steps, and the height changes with the font
    // size, 17 giving the same 18 as 10.
    for (const Case& c : {Case{18, 10, {36, 54, 108, 18}}, Case{18, 14, {36, 54, 108, 24}},
                          Case{18, 12, {36, 54, 108, 20}}, Case{8, 16, {40, 64, 96, 24}},
                          Case{8, 17, {40, 64, 96, 18}}}) {
        SCOPED_TRACE(::testing::Message() << "grid " << c.grid << ", font size " << c.fontSize);
        surface_->GridSize = c.grid;
        DesignLastUsed().FontSize = c.fontSize;
        surface_->SetTool(DesignTool::Text);
        click({43, 70});
        ASSERT_EQ(page_->Objects.Count(), 1);
        const auto& memo = dynamic_cast<const TrgMemoView&>(last());
        EXPECT_EQ(rectOf(memo), c.rect);
        EXPECT_EQ(memo.Font.Size, c.fontSize);
        EXPECT_THAT(selected(), ::testing::ElementsAre(&last()));
        EXPECT_EQ(surface_->Tool(), DesignTool::Select);
        // Undoing every case leaves the page empty, which the count check of the next case relies
        // on.
        surface_->Undo();  // the insert entry removes it again
        EXPECT_EQ(page_->Objects.Count(), 0);
    }
}

TEST_F(InsertionTest, DraggedRectangleOnTheGridWithLastUsedAttributes) {
    DesignLastUsed().FontName = "Courier";
    DesignLastUsed().FrameTyp = 15;
    DesignLastUsed().FrameWidth = 2.5f;
    DesignLastUsed().FillColor = 0xFF00;
    surface_->SetTool(DesignTool::Text);
    // The corners (50,40) and (13,10) are ordered and each coordinate goes down to a multiple of
    // 8: 8..48 across and 8..40 down, so 8,8,40,32.
    drag({50, 40}, {{30, 30}, {13, 10}});
    const auto& memo = dynamic_cast<const TrgMemoView&>(last());
    EXPECT_EQ(rectOf(memo), std::make_tuple(8, 8, 40, 32));
    EXPECT_EQ(memo.Font.Name, "Courier");
    EXPECT_EQ(memo.FrameTyp, 15);
    EXPECT_FLOAT_EQ(memo.FrameWidth, 2.5f);
    EXPECT_EQ(memo.FillColor, 0xFF00u);
    EXPECT_EQ(memo.Name(), "Memo1");
    EXPECT_EQ(undoCount(), 1);
}

TEST_F(InsertionTest, StickyToolStaysUntilEscapeAndOpensTheEditorWhenAsked) {
    // The second argument makes the tool sticky: it stays Picture after each insert, and every
    // insert still records its own undo entry.
    surface_->SetTool(DesignTool::Picture, true);
    click({10, 10});
    click({10, 100});
    EXPECT_EQ(page_->Objects.Count(), 2);
    EXPECT_EQ(last().ObjectKind, kObjectKindPicture);
    EXPECT_EQ(surface_->Tool(), DesignTool::Picture);
    EXPECT_EQ(undoCount(), 2);
    std::vector<TrgView*> edited;
    // With EditAfterInsert set, the picture editor is called for the object just inserted; the
    // stub records it and returns std::nullopt.
    surface_->EditAfterInsert = true;
    surface_->Editors.EditPicture = [&](const TrgPictureView& view) {
        edited.push_back(const_cast<TrgPictureView*>(&view));
        return std::nullopt;
    };
    click({10, 150});
    EXPECT_THAT(edited, ::testing::ElementsAre(&last()));
    key(Qt::Key_Escape);
    EXPECT_EQ(surface_->Tool(), DesignTool::Select);
    // After Escape this click selects instead of inserting, so the count stays at the three
    // pictures placed so far.
    click({10, 200});
    EXPECT_EQ(page_->Objects.Count(), 3);
}

TEST_F(InsertionTest, BandTypesOfferedByPage) {
    addBand(kBandReportTitle, 0, 40);
    addBand(kBandMasterData, 40, 40);
    // A report title already on the page is not offered again, while master data is offered though
    // one exists.
    const std::vector<std::uint16_t> all = AllowedBandTypes(report_.get(), *page_);
    EXPECT_THAT(all, ::testing::Not(::testing::Contains(kBandReportTitle)));
    EXPECT_THAT(all, ::testing::Contains(kBandMasterData));
    EXPECT_THAT(all, ::testing::Contains(kBandPageHeader));

    // Page 2 is printed by a sub-report on page 1: no title, summary, page or column header
    // or footer, nor group bands.
    auto& sub = dynamic_cast<TrgSubReportView&>(add(kObjectKindSubReport, 0, 100, 50, 50));
    TrgPage& subPage = report_->Pages.Add();
    // Pointing the sub-report at index 1 makes the newly added page the one it prints, which
    // narrows that page's list.
    sub.SubPageIndex = 1;
    EXPECT_THAT(AllowedBandTypes(report_.get(), subPage),
                ::testing::ElementsAre(4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 18, 19, 20, 21));
}

TEST_F(InsertionTest, BandToolAsksForTheTypeAmongTheAllowedOnes) {
    addBand(kBandReportTitle, 0, 40);
    std::vector<std::uint16_t> offered;
    surface_->ChooseBandType = [&](const std::vector<std::uint16_t>& allowed) {
        offered = allowed;
        return std::optional<std::uint16_t>(kBandMasterData);
    };
    surface_->SetTool(DesignTool::Band);
    click({20, 100});
    ASSERT_EQ(page_->Objects.Count(), 2);
    // With the title band present, the offered list starts with the summary.
    EXPECT_EQ(offered.front(), kBandReportSummary);
    TrgView& band = *selected().front();
    EXPECT_EQ(band.FrameTyp, kBandMasterData);
    EXPECT_EQ(band.Name(), "MasterData1");
    // The click at 20,100 gives the band's top-left 16,96; the band spans the surface's full width
    // and is 18 high.
    EXPECT_EQ(rectOf(band), std::make_tuple(16, 96, surface_->width(), 18));

    // An empty optional cancels the choice: no band is added and the count stays at the title plus
    // MasterData1.
    surface_->ChooseBandType = [](const std::vector<std::uint16_t>&) {
        return std::optional<std::uint16_t>();
    };
    surface_->SetTool(DesignTool::Band);
    click({20, 200});
    EXPECT_EQ(page_->Objects.Count(), 2);  // cancelled
}

TEST_F(InsertionTest, BandTypesFormEnablesTheAllowedTypesAndPreselectsTheFirst) {
    // Only the listed types are enabled and the first of them is checked initially; CheckedType
    // follows the radio buttons and is std::nullopt for an empty list.
    TrgBandTypesForm form({kBandMasterData, kBandGroupHeader, kBandChild});
    EXPECT_EQ(form.windowTitle(), "Insert new band");
    EXPECT_FALSE(form.TypeButton(kBandReportTitle)->isEnabled());
    EXPECT_EQ(form.TypeButton(kBandMasterData)->text(), "Master data");
    EXPECT_EQ(form.CheckedType(), kBandMasterData);
    form.TypeButton(kBandChild)->setChecked(true);
    EXPECT_EQ(form.CheckedType(), kBandChild);
    EXPECT_EQ(TrgBandTypesForm({}).CheckedType(), std::nullopt);
}

TEST_F(InsertionTest, OnePerPageAddInIsRefusedTheSecondTime) {
    // Registering the class is what lets the add-in tool create a view from the name
    // "TrgStampView".
    RegisterObject(TestStampView::StaticClass(), "", "");
    std::vector<std::string> errors;
    surface_->ShowError = [&](const std::string& text, const std::string& caption) {
        errors.push_back(caption + ": " + text);
    };
    surface_->SetTool(DesignTool::AddIn, true, "TrgStampView");
    click({10, 10});
    ASSERT_EQ(page_->Objects.Count(), 1);
    EXPECT_EQ(last().Name(), "Stamp1");
    EXPECT_FLOAT_EQ(last().FrameWidth, 3.0f);  // add-ins keep their own frame width
    // The second stamp on the same page is refused with one error and no new undo entry.
    click({10, 100});
    EXPECT_EQ(page_->Objects.Count(), 1);
    EXPECT_THAT(errors, ::testing::ElementsAre("Error: You can't place two or more TrgStampView "
                                               "objects on one page."));
    EXPECT_EQ(undoCount(), 1);

    // An unregistered class name also reports an error through ShowError and adds nothing, without
    // setting the engine's ErrorOccurred flag.
    surface_->SetTool(DesignTool::AddIn, false, "TrgMissingView");
    click({10, 200});
    EXPECT_EQ(page_->Objects.Count(), 1);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_FALSE(Engine().ErrorOccurred);
}

TEST_F(InsertionTest, SubReportGetsANewPage) {
    surface_->SetTool(DesignTool::SubReport);
    // Inserting a sub-report appends a page and sets SubPageIndex to it, index 1 being the second
    // page.
    click({20, 20});
    ASSERT_EQ(report_->Pages.Count(), 2);
    EXPECT_EQ(dynamic_cast<const TrgSubReportView&>(last()).SubPageIndex, 1);
}

TEST_F(InsertionTest, LineFollowsTheGridFromTheNearestPoint) {
    add(kObjectKindMemo, 100, 100, 40, 20);
    struct Case {
        QPoint from, to;
        std::tuple<int, int, int, int> rect;
    };
    // 3,3 to 53,10 gives 0,0 to 48,8; 66,1 to 12,3 is stored left to right as 16..64 with no
    // height; 142,123 starts at the memo's bottom-right corner 140,120, which is off the 8 grid,
    // and ends 48 lower.
    for (const Case& c :
         {Case{{3, 3}, {53, 10}, {0, 0, 48, 8}}, Case{{66, 1}, {12, 3}, {16, 0, 48, 0}},
          Case{{142, 123}, {142, 170}, {140, 120, 0, 48}}}) {
        SCOPED_TRACE(::testing::Message() << c.from.x() << "," << c.from.y());
        surface_->SetTool(DesignTool::Line);
        drag(c.from, {c.to});
        EXPECT_EQ(last().ObjectKind, kObjectKindLine);
        EXPECT_EQ(rectOf(last()), c.rect);
        // Lines are expected to get frame width 2, with the last-used values cleared in SetUp.
        EXPECT_FLOAT_EQ(last().FrameWidth, 2.0f);
    }
}

}  // namespace
}  // namespace orvane::testing
