// TrgStretcheable.h: the base of objects whose height can follow their content (the text
// object, the line, the rich text add-in).
//
// Abstract: its descriptor has no constructor. Base name "View", as TrgView. It adds nothing
// to the property access of TrgView. It adds the stretch mode of a build and the three height
// queries through which a band stretches or splits such objects; here they answer as a line
// does (its height; one pixel at least; nothing left over).
//
// Not here: the text object's answers (MemoPrinting.cpp).
#pragma once

#include "engine/core/model/TrgView.h"

namespace orvane {

// How the next printing of a stretchable object goes: normally; with its text already prepared
// by MeasureHeight; or printing only the lines that fit and keeping the rest.
enum class TrgStretchMode : std::uint8_t { Normal, Measured, Split };

class TrgStretcheable : public TrgView {
public:
    static const TrgViewClass& StaticClass();

    TrgStretchMode StretchMode = TrgStretchMode::Normal;

    // The height the content needs; 0 when nothing will print.
    virtual std::int32_t MeasureHeight() { return Height; }
    // The height of the smallest part that can be printed on its own.
    virtual std::int32_t MinimumHeight() { return 1; }
    // The part of the height that holds no whole line.
    virtual std::int32_t LeftoverHeight() { return 0; }

protected:
    TrgStretcheable() = default;
};

}  // namespace orvane
