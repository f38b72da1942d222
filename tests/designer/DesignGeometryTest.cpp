// DesignGeometryTest.cpp: the grid steps of a drag and where handles are hit.
#include "designer/DesignGeometry.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(GridStepTest, AppliesOnlyWholeStepsWhileAligned) {
    struct Case {
        canvas::Point delta;
        std::int32_t grid;
        bool align;
        canvas::Point step;
    };
    const Case cases[] = {
        {{7, 0}, 8, true, {0, 0}},        // short of a step: nothing yet
        {{9, 0}, 8, true, {8, 0}},        // truncated to the step
        {{9, 5}, 8, true, {8, 0}},        // the other axis truncates to 0
        {{-9, -17}, 8, true, {-8, -16}},  // toward zero when negative
        {{17, 3}, 18, true, {0, 0}},
        {{9, 0}, 8, false, {9, 0}},  // free steps: every unit applies
        {{-1, 2}, 4, false, {-1, 2}},
    };
    for (const Case& c : cases) {
        const canvas::Point step = GridStep(c.delta, c.grid, c.align);
        EXPECT_EQ(step.x, c.step.x) << c.delta.x << "," << c.delta.y << " grid " << c.grid;
        EXPECT_EQ(step.y, c.step.y) << c.delta.x << "," << c.delta.y << " grid " << c.grid;
    }
}

TEST(GridStepTest, HandleToleranceIsMinusTwoToPlusThree) {
    const canvas::Point handle{100, 50};
    EXPECT_TRUE(HitsHandle(handle, {98, 48}));
    EXPECT_TRUE(HitsHandle(handle, {103, 53}));
    EXPECT_FALSE(HitsHandle(handle, {97, 50}));
    EXPECT_FALSE(HitsHandle(handle, {100, 54}));
}

}  // namespace
}  // namespace orvane
