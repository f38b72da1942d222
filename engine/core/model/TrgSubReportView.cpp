// TrgSubReportView.cpp: the subreport object's class descriptor, defaults and field table.
#include "engine/core/model/TrgSubReportView.h"

#include <memory>

namespace orvane {

namespace {

// The page a sub-report prints is stored, not listed: the designer keeps it.
const TrgField kSubReportFields[] = {
    {.Name = "SubPageIndex",
     .Uses = kFieldStored,
     .Member = ORVANE_FIELD(TrgSubReportView, SubPageIndex)},
};

}  // namespace

TrgSubReportView::TrgSubReportView() { ObjectKind = kObjectKindSubReport; }

const TrgViewClass& TrgSubReportView::StaticClass() {
    static const TrgViewClass descriptor(
        "TrgSubReportView", &TrgView::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgSubReportView>(); });
    return descriptor;
}

const TrgFieldTables& TrgSubReportView::FieldTables() const {
    static const TrgFieldTables tables = WithOwnFields(TrgView::FieldTables(), kSubReportFields);
    return tables;
}

}  // namespace orvane
