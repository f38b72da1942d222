// KeyboardTest.cpp: the arrow keys on the surface: moving and resizing by one unit, the
// nearest object in a direction, moving against it, and Esc.
#include "tests/designer/SurfaceFixture.h"

namespace orvane::testing {
namespace {

using ::testing::ElementsAre;

class KeyboardTest : public SurfaceFixture {};

TEST_F(KeyboardTest, CtrlArrowsMoveAndShiftArrowsResizeByOneUnit) {
    TrgView& memo = add(kObjectKindMemo, 80, 80, 96, 18);
    TrgView& fixed = add(kObjectKindMemo, 80, 200, 96, 18);
    fixed.Restrictions = kRestrictSize;
    surface_->Selection()->SelectAll();

    key(Qt::Key_Right, Qt::ControlModifier);
    key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(rectOf(memo), std::make_tuple(81, 79, 96, 18));

    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(rectOf(memo), std::make_tuple(81, 79, 95, 19));
    // An object that may not be sized is moved by the resize keys instead.
    EXPECT_EQ(rectOf(fixed), std::make_tuple(80, 200, 96, 18));

    fixed.Restrictions = kRestrictSize | kRestrictMove;
    key(Qt::Key_Right, Qt::ControlModifier);
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(rectOf(fixed), std::make_tuple(80, 200, 96, 18));
}

TEST_F(KeyboardTest, ShiftArrowsNeverLeaveANegativeSize) {
    TrgView& line = add(kObjectKindLine, 100, 100, 0, 50);
    surface_->Selection()->SelectOnly(line);
    key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(rectOf(line), std::make_tuple(99, 100, 1, 50));
}

TEST_F(KeyboardTest, ArrowsSelectTheNearestObjectAndAltMovesAgainstIt) {
    TrgView& start = add(kObjectKindMemo, 100, 100, 50, 20);
    TrgView& farRight = add(kObjectKindMemo, 400, 100, 50, 20);
    TrgView& nearRight = add(kObjectKindMemo, 200, 130, 50, 20);  // 10 lower, 50 away
    TrgView& below = add(kObjectKindMemo, 100, 300, 50, 20);
    addBand(kBandMasterData, 90, 300);  // bands are never walked to
    surface_->Selection()->SelectOnly(start);

    key(Qt::Key_Right);
    EXPECT_THAT(selected(), ElementsAre(&nearRight));
    key(Qt::Key_Right);
    EXPECT_THAT(selected(), ElementsAre(&farRight));
    key(Qt::Key_Right);  // nothing further right: the selection stays
    EXPECT_THAT(selected(), ElementsAre(&farRight));

    surface_->Selection()->SelectOnly(start);
    // Down: nearRight rates 50 across + 10 down, better than `below` straight under it at 180;
    // Alt moves against it and keeps the selection.
    key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(rectOf(start), std::make_tuple(100, 110, 50, 20));
    EXPECT_THAT(selected(), ElementsAre(&start));
    (void)below;

    start.Top = 100;
    key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(start.Left, 150);  // touches nearRight's left edge
    key(Qt::Key_Escape);
    EXPECT_TRUE(selected().empty());
}

}  // namespace
}  // namespace orvane::testing
