// AlignmentTest.cpp: the alignment palette's commands on the selection and fit to grid: the
// reference object, objects that may not move, packing a band's objects, spacing, centring
// on the surface, and undoing a command.
#include "tests/designer/SurfaceFixture.h"

#include "designer/DesignAlignment.h"

#include <utility>

namespace orvane::testing {
namespace {

using Place = std::pair<int, int>;  // Left, Top

// Exercises the design surface's Align and FitToGrid commands on views placed through
// SurfaceFixture's add and addBand, reading positions back as Left, Top pairs. Cases rebuild the
// page and set it on the surface again before laying out objects, then select them in a chosen
// order. The object selected with SelectOnly is the anchor; without an anchor, the selected object
// that comes last in the page is the reference. A move-restricted object keeps its place, and each
// command is checked to record one undo entry.
class AlignmentTest : public SurfaceFixture {
protected:
    static Place placeOf(const TrgView& view) { return {view.Left, view.Top}; }
};

TEST_F(AlignmentTest, EdgesAndCentresLineUpWithTheAnchorObject) {
    struct Case {
        DesignAlign command;
        Place a, b, c;
    };
    // A is the anchor (100, 100, 60 x 20); B is 30 x 10 at (40, 150); C 81 x 41 at (200, 50).
    const Case cases[] = {
        {DesignAlign::LeftEdges, {100, 100}, {100, 150}, {100, 50}},
        {DesignAlign::HorizontalCenters, {100, 100}, {115, 150}, {90, 50}},
        {DesignAlign::RightEdges, {100, 100}, {130, 150}, {79, 50}},
        {DesignAlign::Tops, {100, 100}, {40, 100}, {200, 100}},
        {DesignAlign::VerticalCenters, {100, 100}, {40, 105}, {200, 90}},
        {DesignAlign::Bottoms, {100, 100}, {40, 110}, {200, 79}},
    };
    // A's centre is 130, so HorizontalCenters moves B to 130 - 15 = 115 and C to 130 - 40 = 90,
    // with 81 / 2 truncated; RightEdges gives C 160 - 81 = 79, and Bottoms gives C 120 - 41 = 79.
    for (const Case& c : cases) {
        page_->Clear();
        surface_->SetPage(*page_);
        TrgView& fixed = add(kObjectKindMemo, 7, 7, 5, 5);  // may not move: stays
        fixed.Restrictions = kRestrictMove;
        TrgView& a = add(kObjectKindMemo, 100, 100, 60, 20);
        TrgView& b = add(kObjectKindMemo, 40, 150, 30, 10);
        TrgView& objectC = add(kObjectKindMemo, 200, 50, 81, 41);
        surface_->Selection()->SelectOnly(a);
        // fixed is selected too, to show that a move-restricted object inside the selection stays
        // where it is.
        for (TrgView* view : {&b, &objectC, &fixed}) surface_->Selection()->Select(*view, true);
        surface_->Align(c.command);
        const int command = static_cast<int>(c.command);
        EXPECT_EQ(placeOf(a), c.a) << command;
        EXPECT_EQ(placeOf(b), c.b) << command;
        EXPECT_EQ(placeOf(objectC), c.c) << command;
        EXPECT_EQ(placeOf(fixed), Place(7, 7)) << command;
    }
}

TEST_F(AlignmentTest, WithoutAnAnchorTheLastSelectedObjectInThePageIsTheReference) {
    TrgView& a = add(kObjectKindMemo, 100, 100, 60, 20);
    TrgView& b = add(kObjectKindMemo, 40, 150, 30, 10);
    surface_->Selection()->Select(b, true);
    surface_->Selection()->Select(a, true);
    // Only extending selections were made, so no object is the anchor.
    ASSERT_EQ(surface_->Selection()->AnchorObject(), nullptr);
    surface_->Align(DesignAlign::Tops);
    // b was added after a, so it comes last in the page and is the reference: a takes b's top of
    // 150.
    EXPECT_EQ(a.Top, 150);
}

TEST_F(AlignmentTest, SpaceEquallyNeedsThreeObjectsAndStepsFromTheFirst) {
    TrgView& middle = add(kObjectKindMemo, 20, 10, 10, 10);
    TrgView& first = add(kObjectKindMemo, 10, 30, 10, 10);
    surface_->Selection()->SelectAll();
    surface_->Align(DesignAlign::SpaceHorizontally);
    EXPECT_EQ(middle.Left, 20);  // two objects: nothing happens, nothing is recorded
    EXPECT_EQ(surface_->History().UndoHistory.Count(), 0);

    TrgView& last = add(kObjectKindMemo, 110, 50, 10, 10);
    surface_->Selection()->SelectAll();
    // Spacing orders the objects by Left, not by page order: first at 10, middle at 20, last at
    // 110; the step (110 - 10) / 2 = 50 puts middle at 60.
    surface_->Align(DesignAlign::SpaceHorizontally);
    EXPECT_EQ(middle.Left, 60);  // centred between the first and last left edges
    EXPECT_EQ(first.Left, 10);
    EXPECT_EQ(last.Left, 110);

    // Four objects: step (31 - 0) / 3 = 10, truncated; each from the one before it.
    first.Top = 0;
    middle.Top = 5;
    TrgView& fourth = add(kObjectKindMemo, 0, 7, 10, 10);
    last.Top = 31;
    surface_->Selection()->SelectAll();
    surface_->Align(DesignAlign::SpaceVertically);
    EXPECT_EQ(first.Top, 0);
    EXPECT_EQ(middle.Top, 10);
    EXPECT_EQ(fourth.Top, 20);
    // The outer objects keep their places, so last stays at 31 while the truncated step leaves the
    // others at 10 and 20.
    EXPECT_EQ(last.Top, 31);
}

TEST_F(AlignmentTest, CentringMovesTheSelectionAsAGroupAcrossTheSurface) {
    TrgView& b = add(kObjectKindMemo, 40, 150, 30, 10);
    TrgView& c = add(kObjectKindMemo, 200, 50, 81, 41);
    surface_->Selection()->SelectAll();
    surface_->Align(DesignAlign::CenterHorizontally);
    // The group runs from B's left 40 to C's right 281, which is 241 wide, and keeps its inner
    // offsets, so C stays 160 to the right of B.
    const int left = (surface_->width() - 241) / 2;
    EXPECT_EQ(b.Left, left);
    EXPECT_EQ(c.Left, left + 160);
    surface_->Align(DesignAlign::CenterVertically);
    // Vertically the group runs from C's top 50 to B's bottom 160, which is 110 high, and B stays
    // 100 below C.
    const int top = (surface_->height() - 110) / 2;
    EXPECT_EQ(c.Top, top);
    EXPECT_EQ(b.Top, top + 100);
}

TEST_F(AlignmentTest, WithABandSelectedItsObjectsArePackedFromAMargin) {
    TrgView& band = addBand(kBandMasterData, 100, 60);
    TrgView& right = add(kObjectKindMemo, 300, 110, 50, 18);
    TrgView& left = add(kObjectKindMemo, 100, 120, 40, 18);
    TrgView& fixed = add(kObjectKindMemo, 200, 105, 30, 18);
    TrgView& below = add(kObjectKindMemo, 50, 150, 40, 18);  // reaches out of the band
    fixed.Restrictions = kRestrictMove;
    surface_->Selection()->SelectOnly(band);

    // The band spans tops 100 to 160; below reaches 168, so it is not packed.
    const int margin = page_->UsableLeft();
    surface_->Align(DesignAlign::LeftEdges);
    EXPECT_EQ(placeOf(left), Place(margin, 100));
    EXPECT_EQ(placeOf(fixed), Place(200, 105));
    // Packed objects move to the band's top of 100 in order of Left, left first; the
    // move-restricted object stays out of the packing.
    EXPECT_EQ(placeOf(right), Place(margin + 70, 100));
    EXPECT_EQ(placeOf(below), Place(50, 150));

    // Packing moved them, so the original places are restored before packing from the right
    // margin.
    right.Left = 300;
    left.Left = 100;
    const int end = page_->UsableRight();
    surface_->Align(DesignAlign::RightEdges);
    EXPECT_EQ(placeOf(right), Place(end - 50, 100));
    EXPECT_EQ(placeOf(left), Place(end - 120, 100));
    EXPECT_EQ(placeOf(fixed), Place(200, 105));
}

TEST_F(AlignmentTest, FitToGridRoundsToTheNearestStepAndNeverToZeroSize) {
    struct Case {
        std::tuple<int, int, int, int> from, to;
        std::uint16_t restrictions;
    };
    const Case cases[] = {
        {{3, 5, 3, 0}, {0, 8, 8, 8}, 0},              // width 3 and height 0 become one step
        {{12, 4, 20, 12}, {16, 0, 16, 16}, 0},        // halves to even
        {{-12, -13, 25, 33}, {-16, -16, 24, 32}, 0},  // left of and above the page
        {{13, 13, 13, 13}, {13, 13, 16, 16}, kRestrictMove},
        {{13, 13, 13, 13}, {16, 16, 13, 13}, kRestrictSize},
    };
    // The grid step here is 8: 12 is 1.5 steps and becomes 16, 4 is 0.5 steps and becomes 0, and a
    // size that rounds to nothing becomes one step. A move restriction keeps Left and Top, and a
    // size restriction keeps Width and Height.
    for (const Case& c : cases) {
        page_->Clear();
        surface_->SetPage(*page_);
        const auto [left, top, width, height] = c.from;
        TrgView& view = add(kObjectKindMemo, left, top, width, height);
        view.Restrictions = c.restrictions;
        surface_->Selection()->SelectOnly(view);
        surface_->FitToGrid();
        EXPECT_EQ(rectOf(view), c.to) << left << "," << top << " " << width << "x" << height;
    }
}

TEST_F(AlignmentTest, ACommandIsOneUndoableChange) {
    TrgView& a = add(kObjectKindMemo, 100, 100, 60, 20);
    TrgView& b = add(kObjectKindMemo, 40, 150, 30, 10);
    surface_->Selection()->SelectOnly(a);
    surface_->Selection()->Select(b, true);
    surface_->Align(DesignAlign::Bottoms);
    surface_->FitToGrid();
    // Align and FitToGrid each add one entry; undoing both returns the objects to where they
    // started.
    ASSERT_EQ(surface_->History().UndoHistory.Count(), 2);
    surface_->Undo();
    surface_->Undo();
    EXPECT_EQ(rectOf(a), std::make_tuple(100, 100, 60, 20));
    EXPECT_EQ(rectOf(b), std::make_tuple(40, 150, 30, 10));
}

}  // namespace
}  // namespace orvane::testing
