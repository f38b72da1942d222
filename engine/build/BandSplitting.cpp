// BandSplitting.cpp: a band that may break (Breaked) printed across as many columns or pages as
// it needs: objects that fit print whole, stretchable objects print the lines that fit and keep
// the rest for the next page, objects below a split one move down by what it left over, and
// every other object waits for the page on which its top lies.
#include "engine/build/TrgBand.h"
#include "engine/build/TrgPageBuild.h"
#include "engine/build/TrgReportBuild.h"
#include "engine/core/drawing/DrawingMath.h"
#include "engine/core/model/TrgStretcheable.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace orvane {
namespace {

// The cast gives null for views that cannot stretch, and each caller tests for that before using
// split behaviour.
TrgStretcheable* stretchableOf(TrgView& view) { return dynamic_cast<TrgStretcheable*>(&view); }

}  // namespace

// Moves every still-pending object down by a split view's leftover height, if it starts at or
// below the view's bottom and its left edge lies within the view's horizontal span. Objects
// already printed keep their place, and so does the view itself.
void TrgBand::shiftObjectsBelow(const TrgView& view, std::int32_t by, std::vector<bool>& pending) {
    const std::int64_t bottom = std::int64_t{view.Top} + view.Height;
    const std::int64_t right = std::int64_t{view.Left} + view.Width;
    for (std::size_t i = 0; i < Objects.size(); ++i) {
        TrgView& other = *Objects[i];
        if (&other == &view || !pending[i]) continue;
        if (other.Top >= bottom && other.Left >= view.Left && other.Left <= right)
            other.Top = AddSaturated(other.Top, by);
    }
}

// Only stretchable views are switched to Split mode before drawing; other views draw as they
// stand.
void TrgBand::printSplitPart(TrgView& view) {
    if (TrgStretcheable* stretchable = stretchableOf(view))
        stretchable->StretchMode = TrgStretchMode::Split;
    drawObject(view);
}

void TrgBand::splitBand() {
    TrgReportBuild& build = Page.Build;
    struct Saved {
        std::int32_t left, top, width, height;
    };
    std::vector<Saved> saved;
    // pending marks objects not printed yet; atFinalHeight marks continuation parts that draw only
    // at the end, with the band's final printed height.
    std::vector<bool> pending(Objects.size(), true);
    std::vector<bool> atFinalHeight(Objects.size(), false);
    for (TrgView* view : Objects)
        saved.push_back({view->Left, view->Top, view->Width, view->Height});

    // When CheckBandFits returns false for the band at its current top, all objects draw in one
    // piece and no splitting happens.
    if (!CheckBandFits(Top, PrintedHeight, true)) {
        drawObjects();
    } else {
        std::int64_t bottom = 0;
        auto anyPending = [&] {
            return std::find(pending.begin(), pending.end(), true) != pending.end();
        };
        bool onFollowingPage = false;
        // Each pass prints what fits on one page or column, then moves what is left up by the room
        // that pass used.
        while (!build.Terminated() && anyPending()) {
            // Room is the band height left above the column footer, in band coordinates; e.g.
            // BottomLimit 1000, column footer 50 and Top 600 give 348.
            const std::int64_t room =
                std::int64_t{Page.BottomLimit} - Page.Band(kBandColumnFooter).Height - Top - 2;
            bottom = 0;
            if (room <= 0) {
                // No room on a whole page (footers taller than the sheet): what is left
                // prints where it stands rather than on pages without end.
                for (std::size_t i = 0; i < Objects.size(); ++i)
                    if (pending[i]) drawObject(*Objects[i]);
                // bottom was reset to 0 above, so PrintedHeight ends at 0 and CurrentY does not
                // advance.
                break;
            }
            for (std::size_t i = 0; i < Objects.size(); ++i) {
                if (!pending[i]) continue;
                TrgView& view = *Objects[i];
                TrgStretcheable* stretchable = stretchableOf(view);
                if (view.Top >= 0 && view.Top < room) {
                    if (std::int64_t{view.Top} + view.Height < room) {
                        drawObject(view);
                        pending[i] = false;
                        bottom = std::max(bottom, std::int64_t{view.Top} + view.Height);
                    } else if (stretchable != nullptr) {
                        const std::int32_t height = view.Height;
                        // The height is cut to what is left on the page, so LeftoverHeight and
                        // MinimumHeight answer for this part; e.g. Top 300 and room 348 give 49. A
                        // part prints only when more than the minimum fits.
                        view.Height = Saturate(room - view.Top + 1);
                        const std::int32_t leftover = stretchable->LeftoverHeight();
                        const std::int32_t minimum = stretchable->MinimumHeight();
                        if (minimum < view.Height) printSplitPart(view);
                        view.Height = height;
                        shiftObjectsBelow(view, leftover, pending);
                        // The object stays pending at its full height plus the leftover; after the
                        // shift below, its top turns negative and the next pass treats it as a
                        // continuation.
                        view.Height = AddSaturated(view.Height, leftover);
                    } else if (view.Top == 0 && onFollowingPage) {
                        // Taller than a whole page and unable to split: printed, cut.
                        drawObject(view);
                        pending[i] = false;
                        bottom = std::max(bottom, room);
                    } else {
                        // A top of room becomes 0 once the pass subtracts room, so the object
                        // starts the next page.
                        view.Top = Saturate(room);
                    }
                } else if (view.Top < 0 && std::int64_t{view.Top} + view.Height >= 0) {
                    if (std::int64_t{view.Top} + view.Height < room) {
                        // The remaining part becomes the height, starting at the page's top; e.g.
                        // Top -48 and Height 200 leave 152.
                        view.Height = AddSaturated(view.Top, view.Height);
                        view.Top = 0;
                        if (stretchable != nullptr)
                            stretchable->StretchMode = TrgStretchMode::Split;
                        pending[i] = false;
                        bottom = std::max(bottom, std::int64_t{view.Height});
                        // Stretched objects are deferred so they draw with the band's final height
                        // rather than their own.
                        if ((view.Flags & kFlagStretched) != 0 && stretchable != nullptr)
                            atFinalHeight[i] = true;
                        else drawObject(view);
                    } else {
                        const std::int32_t top = view.Top;
                        const std::int32_t height = view.Height;
                        // Asked as for the first part: with the room this part gets.
                        view.Top = 0;
                        view.Height = Saturate(room);
                        const std::int32_t leftover =
                            stretchable != nullptr ? stretchable->LeftoverHeight() : 0;
                        printSplitPart(view);
                        view.Top = top;
                        view.Height = height;
                        shiftObjectsBelow(view, leftover, pending);
                        view.Height = AddSaturated(view.Height, leftover);
                    }
                }
            }
            // Pending tops become relative to where the band continues on the next pass.
            for (std::size_t i = 0; i < Objects.size(); ++i)
                if (pending[i]) Objects[i]->Top = Saturate(Objects[i]->Top - room);
            if (anyPending()) CheckBandFits(Top, 10000, false);
            Top = Page.CurrentY;
            // From the second pass on, an unsplittable object already at top 0 that still does not
            // fit prints cut instead of being moved on again.
            onFollowingPage = true;
        }
        // Only the last pass's lowest bottom counts toward the band's height on the page where it
        // ends.
        PrintedHeight = Saturate(bottom);
    }

    for (std::size_t i = 0; i < Objects.size(); ++i) {
        TrgView& view = *Objects[i];
        if (atFinalHeight[i]) {
            view.Height = PrintedHeight;
            drawObject(view);
        }
        view.Top = saved[i].top;
        view.Height = saved[i].height;
    }
    Page.CurrentY = AddSaturated(Page.CurrentY, PrintedHeight);
}

}  // namespace orvane
