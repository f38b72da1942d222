// DesignerStatus.cpp: the texts of the status bar's panels.
#include "designer/DesignerStatus.h"

#include "designer/DesignSelection.h"
#include "designer/DesignUnits.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgPictureView.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <exception>

namespace orvane {
namespace {

// Pixels come as bare integers joined by ';', so 5 and 10 give "5;10"; other units go through
// UnitsText and are joined by "; ".
std::string pairText(std::int32_t a, std::int32_t b, int units) {
    if (units == kUnitsPixels) return std::to_string(a) + ";" + std::to_string(b);
    return UnitsText(a, units) + "; " + UnitsText(b, units);
}

// Any value other than millimetres or inches is named as pixels.
std::string unitName(int units) {
    switch (units) {
    case kUnitsMm: return resources::RgLocale().LoadStr(resources::kStrUnitMm);
    case kUnitsInches: return resources::RgLocale().LoadStr(resources::kStrUnitInches);
    default: return resources::RgLocale().LoadStr(resources::kStrUnitPixels);
    }
}

// A picture's size against its image's, in percent; empty without an image.
std::string scaleOf(TrgView& view) {
    // Only picture views have a scale.
    auto* picture = dynamic_cast<TrgPictureView*>(&view);
    if (picture == nullptr || picture->Picture.IsEmpty()) return {};
    try {
        const canvas::Size size = picture->DecodedPicture().size();
        if (size.width <= 0 || size.height <= 0) return {};
        // Integer division truncates: a view 50 by 30 over an image 100 by 60 gives "% 50,50", and
        // 150 wide over 100 gives 150.
        return "% " + std::to_string(view.Width * 100 / size.width) + "," +
               std::to_string(view.Height * 100 / size.height);
    } catch (const std::exception&) {
        return {};  // an image that does not decode has no scale
    }
}

std::string nameOf(const TrgView& view) {
    std::string name = view.Name();
    if (view.ObjectKind == kObjectKindBand) {
        // Only band types up to kBandNone have a title string, taken at kStrFirstBandTypeName plus
        // the type; a larger type leaves the bare name.
        if (view.FrameTyp <= kBandNone)
            name += ": " +
                    resources::RgLocale().LoadStr(resources::kStrFirstBandTypeName + view.FrameTyp);
    } else if (!view.Memo.empty()) {
        name += ": " + view.Memo.front();
    }
    return name;
}

}  // namespace

// Pixels go to millimetres, millimetres to inches, and every other value, inches included, back to
// pixels.
int NextUnits(int units) {
    return units == kUnitsPixels ? kUnitsMm : units == kUnitsMm ? kUnitsInches : kUnitsPixels;
}

TrgDesignStatus DesignStatusOf(const TrgDesignSelection* selection, int units,
                               std::optional<canvas::Rect> inserting,
                               std::optional<canvas::Point> pointer) {
    TrgDesignStatus status;
    status.Units = unitName(units);
    TrgView* only =
        selection != nullptr && selection->Count() == 1 ? selection->Objects().front() : nullptr;
    // The rectangle being inserted wins over the selection; the pointer shows only with nothing
    // selected, so with two or more objects selected and no insertion Position and Size stay
    // empty.
    if (inserting) {
        status.Position = pairText(inserting->left, inserting->top, units);
        status.Size = pairText(inserting->width(), inserting->height(), units);
    } else if (only != nullptr) {
        status.Position = pairText(only->Left, only->Top, units);
        status.Size = pairText(only->Width, only->Height, units);
        status.Scale = scaleOf(*only);
    } else if (pointer && (selection == nullptr || selection->Count() == 0)) {
        status.Position = pairText(pointer->x, pointer->y, units);
    }
    // The name is shown whenever exactly one object is selected, even while an insertion rectangle
    // fills panel 1.
    if (only != nullptr) status.Name = nameOf(*only);
    return status;
}

}  // namespace orvane
