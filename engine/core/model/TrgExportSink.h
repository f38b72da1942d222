// TrgExportSink.h: what an export filter receives when a finished page's objects are replayed
// for it: each object as it begins, and each line of a text object with where it stands.
//
// The export filters (output/) implement it; objects call it from ExportText (TrgView.h). It
// sits here, below the filters, so that the objects need not know them.
#pragma once

#include "platform/canvas/Geometry.h"

#include <cstdint>
#include <string_view>

namespace orvane {

class TrgView;

class TrgExportSink {
public:
    virtual ~TrgExportSink() = default;
    // `view` begins; its rectangle on the page in design units.
    virtual void OnBeginView(TrgView& view, std::int32_t left, std::int32_t top, std::int32_t width,
                             std::int32_t height) = 0;
    // One line of a text object: the object's inner rectangle, the left of the line (the top
    // of a rotated line's run), the top of the line, its text and the frame lines (kFrame*)
    // that belong to this line (0 for rotated text).
    virtual void OnText(TrgView& view, const canvas::Rect& inner, std::int32_t x, std::int32_t y,
                        std::string_view line, std::uint16_t frameLines) = 0;
};

}  // namespace orvane
