// ReportFormProperty.h: the report's ReportForm binary property, the part of a host form's own
// component stream that belongs to a report component placed on it.
//
// The property's data, as the host's component stream holds it (little-endian):
//   i32 24                       always
//   i32 length L, then L bytes   only when the report's StoreInDFM is true: a complete report
//                                form stream (ReportForm.h)
// So a host form stores the whole design inside itself only when asked; otherwise it stores
// the four bytes and the report is read from its file when needed.
//
// Reading happens while the host component is being loaded, before the report may use what it
// read: the reader only keeps the report bytes, and Loaded() (the host component finished
// loading) hands them to the report.
//
//     TrgReportFormProperty form(report);
//     TrgStreamWriter out;
//     form.WriteData(out);           // 24, and the report's stream when StoreInDFM
//     ...
//     TrgStreamReader in(out.Bytes());
//     form.ReadData(in);             // keeps the report bytes
//     form.Loaded();                 // StoreInDFM: report.LoadFromStream on them
//
// Not here: the host's component stream itself.
#pragma once

#include "engine/core/format/TrgStream.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orvane {

class TrgReport;

// The first field of the property's data.
inline constexpr std::int32_t kReportFormPropertyMark = 24;

class TrgReportFormProperty {
public:
    // The property of `report`, which must outlive it.
    explicit TrgReportFormProperty(TrgReport& report) noexcept : report_(report) {}

    // Writes the property's data: the i32 24, then, when the report's StoreInDFM is true, the
    // length and bytes of the report's SaveToStream. Throws what SaveToStream throws; nothing
    // is written to `stream` then.
    void WriteData(TrgStreamWriter& stream) const;

    // Reads the property's data from `stream`, which holds exactly that data: the i32 (not
    // interpreted: the report stream carries its own version byte) and, when more bytes
    // follow, the length and the report bytes, which are kept until Loaded(). Throws
    // EStreamError, keeping nothing, when the data ends early or the length is negative, runs
    // past the data or exceeds kMaxReportFormBytes.
    void ReadData(TrgStreamReader& stream);

    // The host component finished loading: when report bytes are kept and the report's
    // StoreInDFM is true, the report runs LoadFromStream on them (which tells the user about
    // damaged content itself and passes nothing on). The kept bytes are freed in every case.
    void Loaded();

    // True between a ReadData that found report bytes and the next Loaded().
    bool HasPendingForm() const noexcept { return pending_.has_value(); }

private:
    TrgReport& report_;
    std::optional<std::string> pending_;  // the report form stream read, until Loaded()
};

}  // namespace orvane
