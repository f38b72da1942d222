// TrgSubReportView.cpp: the subreport object's class descriptor and defaults.
#include "engine/core/model/TrgSubReportView.h"

#include <memory>

namespace orvane {

TrgSubReportView::TrgSubReportView() {
    ObjectKind = kObjectKindSubReport;
}

const TrgViewClass& TrgSubReportView::StaticClass() {
    static const TrgViewClass descriptor(
        "TrgSubReportView", &TrgView::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgSubReportView>(); });
    return descriptor;
}

}  // namespace orvane
