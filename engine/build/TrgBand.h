// TrgBand.h: the run-time band: what a band view of the design becomes while its report page is
// built.
//
// A band knows its objects (Top relative to the band), its data source, its neighbours (the
// chain of bands of its type, header and footer, group headers, child band) and its record
// counters and aggregates. It measures itself (stretching with its objects' content, a data
// band together with the following bands of its chain that have no data source of their own),
// prints itself at the page's current position, moving to a new column or page when it does
// not fit, splits itself across pages when it may (Breaked), prints its records side by side
// (record columns) and its cells once per cross column, and accumulates the aggregates the
// bands that show them read.
//
// The page that owns the band (TrgPageBuild.h) decides when a band prints; the band calls back
// into it for new columns and pages, sub-reports and the page's position.
//
// Not here: building bands from a design (BandBuilding.cpp), page formation (TrgPageBuild.h).
#pragma once

#include "engine/core/model/TrgBandView.h"
#include "engine/expr/TrgVariables.h"
#include "engine/expr/Value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orvane {

class TrgDataset;
class TrgPageBuild;
class TrgView;

// Band types: 0..21 as band views store them, and the loose-objects band.
inline constexpr int kBandTypeCount = 23;

class TrgBand {
public:
    TrgBand(TrgPageBuild& page, int bandType);
    // Exits the band's datasets and frees those it owns.
    ~TrgBand();
    TrgBand(const TrgBand&) = delete;
    TrgBand& operator=(const TrgBand&) = delete;

    // --- What the design gave ---

    const int BandType;
    TrgPageBuild& Page;
    TrgBandView* View = nullptr;  // none for the loose-objects band and unused types
    std::uint16_t Flags = 0;
    bool Visible = true;
    std::string Name;
    bool Stretched = false;
    bool FormNewPage = false;
    bool PrintIfSubsetEmpty = false;
    bool Breaked = false;
    bool PrintChildIfInvisible = false;
    bool RepeatHeader() const noexcept { return (Flags & kBandRepeatHeader) != 0; }
    bool OnFirstPage() const noexcept { return (Flags & kBandOnFirstPage) != 0; }
    bool OnLastPage() const noexcept { return (Flags & kBandOnLastPage) != 0; }

    // Vertical bands use Left and Width, horizontal bands Top and Height; Top moves to the
    // print position while the band prints.
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::vector<TrgView*> Objects;  // own objects, then cells of cross bands, then sub-reports

    // --- Neighbours ---

    TrgBand* Next = nullptr;  // the chain of bands of this type, by Top
    TrgBand* Prev = nullptr;
    TrgBand* Header = nullptr;      // data band: its header; group header: none
    TrgBand* Footer = nullptr;      // data band: its footer; group header: its group footer
    TrgBand* DataBand = nullptr;    // header or footer: its data band
    TrgBand* FirstGroup = nullptr;  // data band: the group headers of its records, outermost
    TrgBand* LastGroup = nullptr;   // first
    TrgBand* NextGroup = nullptr;
    TrgBand* PrevGroup = nullptr;
    TrgBand* Child = nullptr;
    TrgBand* Parent = nullptr;  // a child band: the band that names it as its child

    // --- Data ---

    TrgDataset* Dataset = nullptr;
    std::unique_ptr<TrgDataset> OwnedDataset;
    TrgDataset* CrossDataset = nullptr;  // the data source of the cross columns of this band
    std::unique_ptr<TrgDataset> OwnedCrossDataset;
    std::string GroupCondition;  // group header: the condition in postfix form, compiled once
    Value LastGroupValue;        // group header: the current group's value; Empty before
    std::int32_t LineNo = 1;
    std::int32_t LineThrough = 1;

    // --- Aggregates ---

    TrgVariables Aggregates;           // key -> accumulated value
    TrgBand* AggregateBand = nullptr;  // the data band whose Aggregates this band shows
    std::int32_t AggregateCount = 0;   // records accumulated since the last reset

    // --- State of the printing under way ---

    std::int32_t MeasuredHeight = -1;
    std::int32_t PrintedHeight = 0;
    std::int32_t ColumnIndex = 1;  // record columns: the current one, from 1
    std::int32_t ColumnStartX = 0;
    std::int32_t MaxCrossColumns = 0;
    int NewPageRequests = 0;
    int NewColumnRequests = 0;
    bool KeepCurYAfterBreak = false;
    bool SkipScriptOnce = false;
    bool RepeatPrint = false;
    bool Complete = true;
    int FirstSubReport = -1;  // index in Objects of the first sub-report, -1: none
    bool HoldsCrossObjects = false;

    // --- Operations ---

    // A band prints when it was made from a band view, or holds loose objects.
    bool IsValid() const noexcept;
    bool IsDataBand() const noexcept;
    bool IsPageFooter() const noexcept;

    // Resolves the data source text: a group header compiles it as its condition; any other
    // band finds its dataset (a record count, or a dataset component of the report's owner).
    void SetDataSource(const std::string& text);

    // The height the band needs now.
    std::int32_t MeasureBand();
    // True when a band `height` high at `top` would not fit on the page; then, unless
    // `testOnly`, the page moves to a new column or page for this band.
    bool CheckBandFits(std::int32_t top, std::int32_t height, bool testOnly);
    // Prints the band at the page's current position; true when it did not fit (on a
    // sub-report page) or is not complete.
    bool PrintBand();
    // Places, stretches or splits the band and prints its objects into the current page.
    void DrawBand();

    void Accumulate();
    void ResetAggregates();

    // The height of the objects: the largest bottom of the stretchable objects' measured
    // content, at least Height. `allObjects` measures cells of cross bands too.
    std::int32_t MeasureObjects(bool allObjects);

private:
    std::int32_t stretchMeasurement();
    void drawObjects();
    void drawObject(TrgView& view);
    void drawCrossColumns();
    void printCells(TrgBand& crossBand, TrgBand& rowBand, std::int32_t x);
    void crossColumnRoom(std::int32_t& x, std::int32_t width, int& pageNo);
    void splitBand();
    void printSplitPart(TrgView& view);
    void shiftObjectsBelow(const TrgView& view, std::int32_t by, std::vector<bool>& pending);
    void notifyListeners(TrgView& view);

    bool subReportTookOver_ = false;
};

}  // namespace orvane
