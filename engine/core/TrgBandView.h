// TrgBandView.h: the band object: a horizontal strip of a report page of one band type
// (title, page header, master data, group footer, ...) on which other objects are placed.
//
// ObjectKind 2 (band), base name "Band", stored class name "TrgBandView".
//
// Not here yet: the band type and band settings, and the run-time band a build makes of it.
#pragma once

#include "engine/core/TrgView.h"

namespace orvane {

class TrgBandView : public TrgView {
public:
    TrgBandView();

    static const TrgViewClass& StaticClass();
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "Band"; }
};

}  // namespace orvane
