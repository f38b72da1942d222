// ReportFormProperty.cpp: writing and reading the report's ReportForm binary property, and
// the deferred load when the host component has finished loading.
#include "engine/core/format/ReportFormProperty.h"

#include "engine/core/format/ReportForm.h"
#include "engine/core/model/TrgReport.h"
#include "engine/expr/EngineErrors.h"

#include <limits>
#include <utility>

namespace orvane {

void TrgReportFormProperty::WriteData(TrgStreamWriter& stream) const {
    // Without StoreInDFM only the mark is written.
    if (!report_.StoreInDFM) {
        stream.WriteI32(kReportFormPropertyMark);
        return;
    }
    // The report is first written to a separate writer, so a throw or an oversized result leaves
    // `stream` untouched.
    TrgStreamWriter form;
    report_.SaveToStream(form);
    if (form.Bytes().size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw EStreamError("The report is too large for the ReportForm property");
    stream.WriteI32(kReportFormPropertyMark);
    stream.WriteI32(static_cast<std::int32_t>(form.Bytes().size()));
    stream.WriteBytes(form.Bytes());
}

void TrgReportFormProperty::ReadData(TrgStreamReader& stream) {
    // Clearing first means a read that throws keeps nothing.
    pending_.reset();
    stream.ReadI32();
    // When only the mark is present, no report bytes are kept.
    if (stream.AtEnd()) return;
    const std::int32_t length = stream.ReadI32();
    if (length < 0 || static_cast<std::size_t>(length) > kMaxReportFormBytes ||
        static_cast<std::size_t>(length) > stream.Remaining()) {
        throw EStreamError("Invalid ReportForm property length " + std::to_string(length));
    }
    pending_ = stream.ReadBytes(static_cast<std::size_t>(length));
}

void TrgReportFormProperty::Loaded() {
    // Taking the bytes out first frees them even when StoreInDFM is false or LoadFromStream
    // throws.
    std::optional<std::string> form = std::exchange(pending_, std::nullopt);
    if (!form || !report_.StoreInDFM) return;
    TrgStreamReader reader(*form);
    report_.LoadFromStream(reader);
}

}  // namespace orvane
