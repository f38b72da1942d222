// TrgSubReportView.h: the sub-report object: prints another page of the report in its place.
//
// ObjectKind 3 (sub-report), base name "SubReport", stored class name "TrgSubReportView".
// SubPageIndex is the index of the report page it prints. Its property list is every
// object's without the frame, fill, tag and band-alignment entries.
//
// Not here: the printing.
#pragma once

#include "engine/core/model/TrgView.h"

#include <cstdint>

namespace orvane {

class TrgSubReportView : public TrgView {
public:
    TrgSubReportView();

    static const TrgViewClass& StaticClass();
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "SubReport"; }

    std::int32_t SubPageIndex = 0;  // index in the report's pages of the page it prints

    const TrgFieldTables& FieldTables() const override;
    void Draw(canvas::Canvas& canvas) override;

    // Streaming (ReportForm.h): the common part, then the kind's own data.
    void LoadFromStream(TrgStreamReader& stream) override;
    void SaveToStream(TrgStreamWriter& stream) override;
};

}  // namespace orvane
