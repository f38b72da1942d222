// SelectionTest.cpp: selecting on the surface by click, Shift and rubber band, and the anchor
// objects the selection is measured by.
#include "tests/designer/SurfaceFixture.h"

namespace orvane::testing {
namespace {

using ::testing::ElementsAre;

class SelectionTest : public SurfaceFixture {};

TEST_F(SelectionTest, ClickSelectsTheTopmostObjectAndMakesItTheAnchor) {
    TrgView& below = add(kObjectKindMemo, 80, 80, 96, 36);
    TrgView& above = add(kObjectKindMemo, 120, 90, 96, 36);
    int notified = 0;
    surface_->OnSelectionChanged = [&] { ++notified; };

    click({130, 100});  // where both overlap
    EXPECT_THAT(selected(), ElementsAre(&above));
    EXPECT_EQ(surface_->Selection()->AnchorObject(), &above);
    EXPECT_GT(notified, 0);

    click({90, 85});  // only the lower one is there
    EXPECT_THAT(selected(), ElementsAre(&below));

    click({400, 600});  // empty surface deselects
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(surface_->Selection()->AnchorObject(), nullptr);
}

TEST_F(SelectionTest, ShiftTogglesAndAPlainPressKeepsAMultiSelection) {
    TrgView& first = add(kObjectKindMemo, 80, 80, 96, 18);
    TrgView& second = add(kObjectKindMemo, 80, 200, 96, 18);
    click({90, 85});
    click({90, 205}, Qt::ShiftModifier);
    EXPECT_THAT(selected(), ElementsAre(&first, &second));
    EXPECT_EQ(surface_->Selection()->AnchorObject(), &first);

    click({90, 205});  // already selected: the multi-selection stays
    EXPECT_THAT(selected(), ElementsAre(&first, &second));

    click({90, 85}, Qt::ShiftModifier);  // Shift on a selected object deselects it
    EXPECT_THAT(selected(), ElementsAre(&second));
    EXPECT_EQ(surface_->Selection()->AnchorObject(), nullptr);  // the anchor left the selection
}

TEST_F(SelectionTest, ThinObjectsAreHitThreeUnitsAroundThem) {
    TrgView& line = add(kObjectKindLine, 100, 300, 200, 0);
    click({150, 303});
    EXPECT_THAT(selected(), ElementsAre(&line));
    click({150, 304});
    EXPECT_TRUE(selected().empty());
}

TEST_F(SelectionTest, RubberBandSelectsObjectsItTouchesAndBandsOnlyWhenNoObject) {
    TrgView& band = addBand(kBandMasterData, 100, 60);
    band.Width = 600;  // the surface right of it stays empty
    TrgView& memo = add(kObjectKindMemo, 300, 110, 96, 18);
    TrgView& outside = add(kObjectKindMemo, 300, 400, 96, 18);

    // Started right of the band, over empty band area only: the band.
    drag({700, 90}, {{650, 120}, {550, 130}});
    EXPECT_THAT(selected(), ElementsAre(&band));

    // Reaching the memo's right edge (edges count): the memo, not the band.
    drag({700, 90}, {{396, 130}});
    EXPECT_THAT(selected(), ElementsAre(&memo));
    (void)outside;

    // With Ctrl a rubber band starts even on an object.
    click({310, 115});
    drag({310, 115}, {{320, 420}}, Qt::ControlModifier);
    EXPECT_THAT(selected(), ElementsAre(&memo, &outside));
    EXPECT_EQ(rectOf(memo), std::make_tuple(300, 110, 96, 18));  // nothing moved
}

TEST_F(SelectionTest, ResizeAnchorAndBoundsOfAMultiSelection) {
    TrgView& a = add(kObjectKindMemo, 40, 100, 100, 20);
    TrgView& b = add(kObjectKindMemo, 60, 50, 80, 90);  // same right edge, lower bottom
    TrgView& c = add(kObjectKindMemo, 20, 70, 50, 10);
    TrgDesignSelection& selection = *surface_->Selection();
    selection.SelectAll();
    EXPECT_EQ(selection.ResizeAnchor(), &b);
    const canvas::Rect bounds = selection.SelectionBounds();
    EXPECT_EQ(std::make_tuple(bounds.left, bounds.top, bounds.right, bounds.bottom),
              std::make_tuple(20, 50, 140, 140));
    selection.Select(b, false);
    selection.Select(c, false);
    EXPECT_EQ(selection.ResizeAnchor(), nullptr);  // one object has none
    (void)a;
}

}  // namespace
}  // namespace orvane::testing
