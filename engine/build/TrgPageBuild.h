// TrgPageBuild.h: a report page while a build forms it into finished pages.
//
// It keeps the run-time bands built from the page's design, the position on the finished page
// being filled (TrgPagePosition: CurrentY, BottomLimit, the cross column and record counter),
// the page columns, and decides where columns and pages end: it prints titles and summaries,
// page and column headers and footers, overlays, repeated headers, drives the master, detail
// and subdetail data loops with their groups through a stack of pending bands, records and
// replays the bands of sub-report pages, and lets a page continue on the last sheet of the
// previous one.
//
//     TrgPageBuild page(build, designPage, 1);
//     page.InitPage();            // bands from the design
//     page.CollectAggregates();   // field binding, aggregate keys
//     page.FormPage();            // finished pages appended to the report's EMFPages
//     page.DonePage();
//
// Not here: what a band does when it prints (TrgBand.h), the build as a whole and its
// engine-wide state (TrgReportBuild.h).
#pragma once

#include "engine/build/TrgBand.h"
#include "engine/core/EngineContext.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orvane {

class TrgPage;
class TrgReportBuild;

class TrgPageBuild : public TrgPagePosition {
public:
    TrgPageBuild(TrgReportBuild& build, TrgPage& page, int pageIndex);
    ~TrgPageBuild();
    TrgPageBuild(const TrgPageBuild&) = delete;
    TrgPageBuild& operator=(const TrgPageBuild&) = delete;

    TrgReportBuild& Build;
    TrgPage& Page;
    const int PageIndex;  // from 1

    // The first band of each type; every type has one (empty when the design has none).
    std::array<TrgBand*, kBandTypeCount> Bands{};
    TrgBand& Band(int type) const { return *Bands[static_cast<std::size_t>(type)]; }

    std::int32_t CurrentColumn = 0;  // page column, from 0
    std::int32_t Columns = 1;
    std::int32_t ColumnWidth = 0;
    std::int32_t ColumnTop = 0;
    std::int32_t ColumnOffset = 0;
    TrgBand* LastPrintedBand = nullptr;
    bool SuppressRepeats = false;
    bool IsSubReportPage = false;
    bool Initialised = false;

    // Sub-report pages record their bands while formed and replay them inside the parent.
    enum class Action : std::uint8_t { Print = 0, Start = 1, Next = 2 };
    struct Recorded {
        TrgBand* Band;
        Action What;
    };
    bool RecordMode = false;
    std::vector<Recorded> PlayList;
    std::size_t ReplayPosition = 0;
    TrgBand* WaitingBand = nullptr;
    bool SubReportDone = false;

    // A visible report page that no sub-report prints.
    bool FormsOnItsOwn() const;

    // --- The usable area (design units) ---

    std::int32_t UsableLeft() const;
    std::int32_t UsableTop() const;
    std::int32_t UsableRight() const;
    // The usable bottom less the page footer's height.
    std::int32_t UsableBottom() const;

    // --- Life ---

    void InitPage();
    // The final pass of a two-pass build keeps the first pass's bands: their datasets start
    // again from the first record, and the page's counters from 1.
    void RestartPage();
    void DonePage();
    // Runs the page's script ("OnBeforePrint").
    void RunPageScript();
    void CollectAggregates();
    void FormPage();

    // --- Page and column breaks, bands ---

    // Prints `band` (or records it in record mode); a missing band is ignored.
    void ShowBand(TrgBand* band);
    void ShowBandByName(const std::string& name);
    void NewPage();
    void NewColumn(TrgBand& band);
    void FinishPages();

    // --- Sub-reports ---

    void StartSubReports(TrgBand& band);
    void RunSubReports(TrgBand& band);

    // Makes this page the engine's current page and position.
    void MakeCurrent();
    // The stream of the finished page being filled.
    std::string& CurrentStream();
    // Appends a finished page for this page's format.
    void AddPreparedPage();

private:
    friend class TrgBand;

    // Building bands from the design (BandBuilding.cpp).
    TrgBand& newBand(int type);
    void buildBands();
    void collectObjects(TrgBand& band, std::vector<bool>& assignable);
    void linkHeadersAndFooters();
    void pairGroups();

    // The data loop (DataLoop.cpp).
    void push(TrgBand* band);
    void flush();
    void dropLast();
    void dataLoop(int level);
    bool groupBreak(TrgBand& band);
    TrgBand* dataBandOfLevel(int level) const;

    // Replaying recorded bands (SubReports.cpp).
    bool replay();

    std::vector<std::unique_ptr<TrgBand>> allBands_;
    std::vector<TrgBand*> pending_;
    int deepestLevel_ = 0;
    std::vector<TrgPageBuild*> subReportPages_;  // of the band whose sub-reports run
    bool startingPage_ = false;                  // NewPage is under way
};

}  // namespace orvane
