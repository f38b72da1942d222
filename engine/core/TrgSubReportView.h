// TrgSubReportView.h: the sub-report object: prints another page of the report in its place.
//
// ObjectKind 3 (sub-report), base name "SubReport", stored class name "TrgSubReportView".
//
// Not here yet: the index of the page it prints, and the printing.
#pragma once

#include "engine/core/TrgView.h"

namespace orvane {

class TrgSubReportView : public TrgView {
public:
    TrgSubReportView();

    static const TrgViewClass& StaticClass();
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "SubReport"; }
};

}  // namespace orvane
