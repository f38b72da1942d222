// StackingTest.cpp: bringing the selection to the front, sending it to the back, and the band
// order that follows every stacking change.
#include "tests/designer/SurfaceFixture.h"

#include "designer/DesignStacking.h"

namespace orvane::testing {
namespace {

using ::testing::ElementsAre;

// Adds a view of the page's object list in its stored order. The tests expect BringToFront to move
// the selection to the end of this list and SendToBack to move it to the start.
class StackingTest : public SurfaceFixture {
protected:
    std::vector<TrgView*> objects() const {
        std::vector<TrgView*> all;
        // The pointers point into the page's list, so they are compared by identity against the
        // references that add and addBand returned.
        for (int i = 0; i < page_->Objects.Count(); ++i) all.push_back(&page_->Objects[i]);
        return all;
    }
};

TEST_F(StackingTest, TheMovableSelectionGoesToTheFrontOrBackInItsOwnOrder) {
    TrgView& a = add(kObjectKindMemo, 0, 0, 10, 10);
    TrgView& fixed = add(kObjectKindMemo, 0, 20, 10, 10);
    TrgView& b = add(kObjectKindMemo, 0, 40, 10, 10);
    TrgView& c = add(kObjectKindMemo, 0, 60, 10, 10);
    // The selection holds a, fixed and b. Only a and b may move, so with page order a, fixed, b, c
    // the front gets a, b in their page order, giving fixed, c, a, b.
    fixed.Restrictions = kRestrictMove;
    surface_->Selection()->Select(a, true);
    surface_->Selection()->Select(fixed, true);
    surface_->Selection()->Select(b, true);
    surface_->BringToFront();
    EXPECT_THAT(objects(), ElementsAre(&fixed, &c, &a, &b));

    surface_->Selection()->DeselectAll();
    surface_->Selection()->Select(fixed, true);
    surface_->Selection()->Select(c, true);
    surface_->Selection()->Select(b, true);
    // The page order is now fixed, c, a, b, and the movable selected objects are c and b. They go
    // to the start in that order, giving c, b, fixed, a.
    surface_->SendToBack();
    EXPECT_THAT(objects(), ElementsAre(&c, &b, &fixed, &a));
}

TEST_F(StackingTest, BandsComeFirstWithTheOverlayAtTheStartAndCrossBandsAtTheEnd) {
    TrgView& memo = add(kObjectKindMemo, 0, 0, 10, 10);
    TrgView& cross = addBand(kBandCrossData, 0, 10);
    TrgView& master = addBand(kBandMasterData, 20, 10);
    TrgView& overlay = addBand(kBandOverlay, 40, 10);
    TrgView& line = add(kObjectKindLine, 0, 0, 10, 0);
    TrgView& secondOverlay = addBand(kBandOverlay, 60, 10);
    TrgView& crossHeader = addBand(kBandCrossHeader, 80, 10);
    TrgView& header = addBand(kBandPageHeader, 100, 10);
    // The page starts as memo, cross, master, overlay, line, secondOverlay, crossHeader, header.
    // The test expects the bands before the other objects, the first overlay at the start, the two
    // cross bands at the end of the bands, and every other object in its earlier relative order.
    ReorderBands(*page_);
    EXPECT_THAT(objects(), ElementsAre(&overlay, &master, &secondOverlay, &header, &cross,
                                       &crossHeader, &memo, &line));

    // A band sent to the back of the other objects stays among the bands.
    surface_->Selection()->SelectOnly(line);
    surface_->Selection()->Select(header, true);
    // The header goes back only as far as just behind the leading overlay, and the line goes to
    // the start of the non-band objects, ahead of the memo.
    surface_->SendToBack();
    EXPECT_THAT(objects(), ElementsAre(&overlay, &header, &master, &secondOverlay, &cross,
                                       &crossHeader, &line, &memo));
}

}  // namespace
}  // namespace orvane::testing
