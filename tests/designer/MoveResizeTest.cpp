// MoveResizeTest.cpp: dragging objects and handles on the surface in grid steps, and the
// restrictions that block it.
#include "tests/designer/SurfaceFixture.h"

namespace orvane::testing {
namespace {

using ::testing::ElementsAre;

class MoveResizeTest : public SurfaceFixture {};

TEST_F(MoveResizeTest, DragMovesInGridStepsOrFreelyWithAlt) {
    struct Case {
        int by;
        bool alt;
        int left;
    };
    // Memo at 80 with steps of 8: a drag of 7 moves nothing, 9 moves one step to 88, -9 one step
    // back to 72, so whole steps toward zero; with Alt, 9 and 7 move exactly.
    for (const Case c : {Case{7, false, 80}, Case{9, false, 88}, Case{9, true, 89},
                         Case{-9, false, 72}, Case{7, true, 87}}) {
        // Each case clears the page and resets the surface to it, so the memo is added and dragged
        // alone.
        page_->Clear();
        surface_->SetPage(*page_);
        TrgView& memo = add(kObjectKindMemo, 80, 80, 96, 18);
        const Qt::KeyboardModifiers modifiers = c.alt ? Qt::AltModifier : Qt::NoModifier;
        drag({100, 88}, {{100 + c.by, 88}}, modifiers);
        EXPECT_EQ(rectOf(memo), std::make_tuple(c.left, 80, 96, 18)) << c.by << " alt " << c.alt;
    }
}

TEST_F(MoveResizeTest, StepsAccumulateFromTheLastAppliedPointAndOffGridStaysOff) {
    TrgView& memo = add(kObjectKindMemo, 83, 81, 96, 18);  // off the grid
    int changes = 0;
    surface_->OnModified = [&] { ++changes; };
    // 5 + 5 = 10: one step of 8 once the pointer passed it; the 2 left over never apply.
    drag({100, 88}, {{105, 88}, {110, 88}, {112, 93}});
    // 83 plus one step of 8 gives 91, keeping the off-grid 3; the 5 down at the last point is less
    // than a step, so Top stays 81.
    EXPECT_EQ(rectOf(memo), std::make_tuple(91, 81, 96, 18));
    // The single applied step is reported once.
    EXPECT_EQ(changes, 1);
}

TEST_F(MoveResizeTest, DragMovesTheWholeSelectionExceptObjectsThatMayNotMove) {
    TrgView& free = add(kObjectKindMemo, 80, 80, 96, 18);
    TrgView& fixed = add(kObjectKindMemo, 80, 200, 96, 18);
    fixed.Restrictions = kRestrictMove;
    click({90, 85});
    // Shift-click adds the second object to the selection.
    click({90, 205}, Qt::ShiftModifier);
    drag({90, 85}, {{106, 101}});
    // Moved 16 and 16, two whole steps each way.
    EXPECT_EQ(rectOf(free), std::make_tuple(96, 96, 96, 18));
    EXPECT_EQ(rectOf(fixed), std::make_tuple(80, 200, 96, 18));
}

TEST_F(MoveResizeTest, BandCarriesTheObjectsInsideItUnlessAltIsHeld) {
    TrgView& band = addBand(kBandMasterData, 100, 60);
    TrgView& inside = add(kObjectKindMemo, 40, 110, 96, 18);
    TrgView& across = add(kObjectKindMemo, 200, 150, 96, 18);  // reaches below the band
    click({500, 105});
    ASSERT_THAT(selected(), ElementsAre(&band));
    // The band spans 100..160; inside spans 110..128 and goes along, across spans 150..168 and
    // stays.
    drag({500, 105}, {{500, 121}});
    EXPECT_EQ(band.Top, 116);
    EXPECT_EQ(inside.Top, 126);
    EXPECT_EQ(across.Top, 150);
    // Carried objects join the selection after the drag.
    EXPECT_THAT(selected(), ElementsAre(&band, &inside));

    key(Qt::Key_Escape);
    click({500, 170});  // the band alone again (its top is now 116)
    ASSERT_THAT(selected(), ElementsAre(&band));
    // With Alt the band moves 16 alone, from 116 to 132.
    drag({500, 170}, {{500, 186}}, Qt::AltModifier);
    EXPECT_EQ(band.Top, 132);
    EXPECT_EQ(inside.Top, 126);
}

TEST_F(MoveResizeTest, HandlesResizeTheOnlySelectedObjectAndNormalise) {
    TrgView& memo = add(kObjectKindMemo, 80, 80, 96, 40);
    click({90, 90});
    drag({176, 120}, {{192, 124}});  // bottom-right: only whole steps
    // The 16 across is two steps; the 4 down is under a step and ignored.
    EXPECT_EQ(rectOf(memo), std::make_tuple(80, 80, 112, 40));

    drag({80, 100}, {{64, 100}});  // left midpoint
    // The left edge moves 16 left; the right edge stays at 192.
    EXPECT_EQ(rectOf(memo), std::make_tuple(64, 80, 128, 40));

    // The top edge dragged 56 down, past the bottom edge: the object is normalised and the
    // drag goes on with the bottom edge.
    drag({128, 80}, {{128, 136}, {128, 152}});
    // The bottom stayed at 120, so the pointer's 152 gives top 120 and height 32.
    EXPECT_EQ(rectOf(memo), std::make_tuple(64, 120, 128, 32));

    memo.Restrictions = kRestrictSize;
    drag({192, 152}, {{224, 184}});
    // With kRestrictSize the same handle drag changes nothing.
    EXPECT_EQ(rectOf(memo), std::make_tuple(64, 120, 128, 32));
}

TEST_F(MoveResizeTest, ResizeAnchorScalesTheSelectionAndKeepsNeighboursAdjacent) {
    TrgView& left = add(kObjectKindMemo, 40, 40, 30, 20);
    TrgView& right = add(kObjectKindMemo, 70, 40, 30, 20);
    TrgView& fixed = add(kObjectKindMemo, 40, 70, 20, 10);
    fixed.Restrictions = kRestrictSize;
    surface_->Selection()->SelectAll();
    // Bounds 40..100 × 40..60 (the anchor's bottom); the anchor's corner dragged 16 right: k = 76
    // / 60.
    drag({100, 60}, {{116, 60}});
    // Widths 30 × 76 / 60 = 38; right starts at 40 + 30 × 76 / 60 = 78, which is left's new right
    // edge, and fixed, restricted from sizing, is left out.
    EXPECT_EQ(rectOf(left), std::make_tuple(40, 40, 38, 20));
    EXPECT_EQ(rectOf(right), std::make_tuple(78, 40, 38, 20));
    EXPECT_EQ(left.Left + left.Width, right.Left);
    EXPECT_EQ(rectOf(fixed), std::make_tuple(40, 70, 20, 10));
}

TEST_F(MoveResizeTest, SplitterMovesTheSharedEdgeOnRelease) {
    TrgView& left = add(kObjectKindMemo, 40, 40, 80, 20);
    TrgView& right = add(kObjectKindMemo, 120, 40, 80, 20);
    surface_->Selection()->SelectAll();
    // Hovering one unit right of the shared edge at 120 with no button shows the split cursor.
    mouse(QEvent::MouseMove, {121, 50}, Qt::NoModifier, Qt::NoButton);
    EXPECT_EQ(surface_->cursor().shape(), Qt::SplitHCursor);

    mouse(QEvent::MouseButtonPress, {121, 50});
    mouse(QEvent::MouseMove, {138, 58});
    EXPECT_EQ(rectOf(right), std::make_tuple(120, 40, 80, 20));  // only the line follows
    // On release 138 is taken to 136; the edge moves there, left growing and right shrinking by 16
    // so their span 40..200 stays.
    mouse(QEvent::MouseButtonRelease, {138, 58});
    EXPECT_EQ(rectOf(left), std::make_tuple(40, 40, 96, 20));
    EXPECT_EQ(rectOf(right), std::make_tuple(136, 40, 64, 20));

    // A width that would reach 0, or a right object that may not move, blocks it.
    drag({137, 50}, {{201, 50}});
    right.Restrictions = kRestrictMove;
    drag({137, 50}, {{121, 50}});
    EXPECT_EQ(rectOf(left), std::make_tuple(40, 40, 96, 20));
    EXPECT_EQ(rectOf(right), std::make_tuple(136, 40, 64, 20));
}

TEST_F(MoveResizeTest, CursorShowsTheHandleUnderThePointer) {
    add(kObjectKindMemo, 80, 80, 96, 40);
    click({90, 90});
    // Corners give the diagonal cursors, the bottom and right midpoints the vertical and
    // horizontal ones, and a point inside the arrow.
    const std::pair<QPoint, Qt::CursorShape> cases[] = {
        {{80, 80}, Qt::SizeFDiagCursor}, {{176, 80}, Qt::SizeBDiagCursor},
        {{128, 120}, Qt::SizeVerCursor}, {{176, 100}, Qt::SizeHorCursor},
        {{120, 100}, Qt::ArrowCursor},
    };
    for (const auto& [at, shape] : cases) {
        mouse(QEvent::MouseMove, at, Qt::NoModifier, Qt::NoButton);
        EXPECT_EQ(surface_->cursor().shape(), shape) << at.x() << "," << at.y();
    }
}

TEST_F(MoveResizeTest, RightButtonSelectsButNeverDrags) {
    TrgView& first = add(kObjectKindMemo, 80, 80, 96, 18);
    TrgView& second = add(kObjectKindMemo, 80, 200, 96, 18);
    mouse(QEvent::MouseButtonPress, {90, 85}, Qt::NoModifier, Qt::RightButton);
    mouse(QEvent::MouseMove, {130, 125}, Qt::NoModifier, Qt::RightButton);
    // The right-button press selects first, but neither the move nor the release moves it.
    mouse(QEvent::MouseButtonRelease, {130, 125}, Qt::NoModifier, Qt::RightButton);
    EXPECT_THAT(selected(), ElementsAre(&first));
    EXPECT_EQ(rectOf(first), std::make_tuple(80, 80, 96, 18));
    (void)second;
    // A right press on empty space clears the selection.
    mouse(QEvent::MouseButtonPress, {400, 600}, Qt::NoModifier, Qt::RightButton);
    EXPECT_TRUE(selected().empty());
}

}  // namespace
}  // namespace orvane::testing
