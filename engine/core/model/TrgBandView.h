// TrgBandView.h: the band object: a horizontal strip of a report page of one band type
// (title, page header, master data, group footer, ...) on which other objects are placed.
//
// ObjectKind 2 (band), base name "Band", stored class name "TrgBandView"; Flags 0x30 (on the
// first page, on the last page), DisplayFormat 0. A band draws no frame: it keeps its band
// type (the kBand* codes) in FrameTyp, and its data source name (data bands, cross data
// bands) or group condition (group headers) in CustomFormat.
//
// Its property list depends on the band type and, for ChildBand and Master, on the bands of
// its page: call DefineProperties again after changing either. The list's "Memo" record is
// named "OnBeforePrint".
//
// Property access by name adds CHILDBAND, MASTER, CONDITION and DATASOURCE (both the text in
// CustomFormat), COLUMNS, COLUMNWIDTH, COLUMNGAP, NEWCOLUMNAFTER, and the Flags bits
// FORMNEWPAGE, PRINTIFSUBSETEMPTY, BREAKED, ONFIRSTPAGE, ONLASTPAGE, REPEATHEADER,
// PRINTCHILDIFINVISIBLE.
//
// Not here: the run-time band a build makes of it, and what reaches it through the band while
// a build runs (EOF of its data source; FIRST, NEXT, PRIOR; LEFT, TOP, WIDTH, HEIGHT, VISIBLE
// and CHILDBAND, BREAKED, CONDITION, DATASOURCE of the run-time band).
#pragma once

#include "engine/core/model/TrgView.h"

#include <cstdint>
#include <string>

namespace orvane {

// Band types (kept in FrameTyp).
inline constexpr std::uint16_t kBandReportTitle = 0;
inline constexpr std::uint16_t kBandReportSummary = 1;
inline constexpr std::uint16_t kBandPageHeader = 2;
inline constexpr std::uint16_t kBandPageFooter = 3;
inline constexpr std::uint16_t kBandMasterHeader = 4;
inline constexpr std::uint16_t kBandMasterData = 5;
inline constexpr std::uint16_t kBandMasterFooter = 6;
inline constexpr std::uint16_t kBandDetailHeader = 7;
inline constexpr std::uint16_t kBandDetailData = 8;
inline constexpr std::uint16_t kBandDetailFooter = 9;
inline constexpr std::uint16_t kBandSubdetailHeader = 10;
inline constexpr std::uint16_t kBandSubdetailData = 11;
inline constexpr std::uint16_t kBandSubdetailFooter = 12;
inline constexpr std::uint16_t kBandOverlay = 13;
inline constexpr std::uint16_t kBandColumnHeader = 14;
inline constexpr std::uint16_t kBandColumnFooter = 15;
inline constexpr std::uint16_t kBandGroupHeader = 16;
inline constexpr std::uint16_t kBandGroupFooter = 17;
inline constexpr std::uint16_t kBandCrossHeader = 18;
inline constexpr std::uint16_t kBandCrossData = 19;
inline constexpr std::uint16_t kBandCrossFooter = 20;
inline constexpr std::uint16_t kBandChild = 21;
inline constexpr std::uint16_t kBandNone = 22;  // run-time only: objects outside every band

// Flags bits of a band.
inline constexpr std::uint16_t kBandFormNewPage = 0x02;
inline constexpr std::uint16_t kBandPrintIfSubsetEmpty = 0x04;
inline constexpr std::uint16_t kBandBreaked = 0x08;
inline constexpr std::uint16_t kBandOnFirstPage = 0x10;
inline constexpr std::uint16_t kBandOnLastPage = 0x20;
inline constexpr std::uint16_t kBandRepeatHeader = 0x40;
inline constexpr std::uint16_t kBandPrintChildIfInvisible = 0x80;

class TrgBandView : public TrgView {
public:
    TrgBandView();

    static const TrgViewClass& StaticClass();
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "Band"; }

    // The band type, kept in FrameTyp.
    std::uint16_t BandType() const noexcept { return FrameTyp; }
    // A cross band (header, data or footer) runs across the page instead of down it.
    bool IsCrossBand() const noexcept {
        return BandType() >= kBandCrossHeader && BandType() <= kBandCrossFooter;
    }

    std::string ChildBand;     // name of a band of type kBandChild printed after this one
    std::string Master;        // group header: the data band it groups; empty: master data
    std::int32_t Columns = 1;  // data bands: records side by side
    std::int32_t ColumnWidth = 200;
    std::int32_t ColumnGap = 20;
    std::int32_t NewColumnAfter = 1;

    const TrgFieldTables& FieldTables() const override;
    void DefineProperties() override;

    // Streaming (ReportForm.h): the common part, then the kind's own data.
    void LoadFromStream(TrgStreamReader& stream) override;
    void SaveToStream(TrgStreamWriter& stream) override;
    std::uint8_t StreamMinorVersion() const override { return 1; }
};

}  // namespace orvane
