// TrgExportFilter.h: export filters: the base every filter derives from, the process-wide table
// of registered filters (what a Save dialog offers beside the prepared report format), the text
// fragments a filter collects per page sorted into lines, and the export of a report's finished
// pages through a filter.
//
// Exporting replays every finished page object by object: each object tells the filter that it
// begins (AddObject), and a text object hands over each of its lines where it stands (AddText),
// laid out as for drawing (TrgView::ExportText). The filter collects what it receives per page
// and writes its output at the end of each page.
//
//     TrgTextExport text;                       // registers "ASCII Text file (*.txt)"
//     text.ShowDialog = false;
//     ExportPrepared(report, text, "out.txt");  // every finished page
//
// Not here: the filters themselves (TrgTextExport.h, ...).
#pragma once

#include "engine/core/components/TrgComponent.h"
#include "engine/core/model/TrgExportSink.h"
#include "output/ExportOptions.h"
#include "platform/canvas/Geometry.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace orvane {

class TrgEMFPages;
class TrgExportFilter;
class TrgReport;

// A registered filter and what the Save dialog shows for it.
struct TrgExportFilterInfo {
    TrgExportFilter* Filter = nullptr;
    std::string Description;  // e.g. "ASCII Text file (*.txt)"
    std::string Mask;         // e.g. "*.txt"
};

// The registration table holds at most this many filters; further ones are refused.
inline constexpr std::size_t kMaxExportFilters = 32;

// Registers `filter` unless a filter of its class is registered already (or the table is full).
void RegisterExportFilter(TrgExportFilter& filter, std::string description, std::string mask);
// Removes the entries of `filter`'s class.
void UnregisterExportFilter(const TrgExportFilter& filter);
// The registered filters, in registration order.
const std::vector<TrgExportFilterInfo>& ExportFilters();

// One text fragment of a page: where it starts, its text, the font it is set in, the object's
// fill and rectangle, the frame sides that belong to it (-1: a picture) and its alignment.
struct TrgTextRec {
    std::int32_t Left = 0;  // page units; for right-aligned text the object's right edge
    std::string Text;
    std::string FontFace;  // at most 32 characters
    std::int32_t FontPoints = 0;
    std::int32_t FontStyleBits = 0;  // 1 italic, 2 bold, 4 underline, 8 strike-out
    std::uint32_t FontRGB = 0;
    std::int32_t FontCharsetCode = 0;
    std::uint32_t FillColor = 0;
    canvas::Rect ObjectRect;
    std::int32_t FrameTyp = 0;
    std::int32_t HAlign = 0;  // 1: right-aligned
};

// OnBeforeExport may change the file name or cancel (proceed false); OnAfterExport follows a
// written file.
using TBeforeExportEvent = std::function<void(std::string& fileName, bool& proceed)>;
using TAfterExportEvent = std::function<void(const std::string& fileName)>;

class TrgExportFilter : public TrgComponent, public TrgExportSink {
public:
    explicit TrgExportFilter(std::string name = {});
    ~TrgExportFilter() override;

    // The filter's class name; registration is per class.
    virtual std::string_view FilterClassName() const = 0;

    std::string OutFileName;
    std::ostream* OutStream = nullptr;  // while an export runs
    // One entry per text line of the current page, each the line's fragments sorted by Left.
    std::vector<std::vector<TrgTextRec>> LineBuckets;
    bool ShowDialog = true;  // ask for the options before exporting
    bool Default = false;    // preselected in the Save dialog
    TBeforeExportEvent OnBeforeExport;
    TAfterExportEvent OnAfterExport;

    virtual void FreeLineBuckets();
    // 1 to go on; anything else cancels the export.
    virtual std::int16_t AskOptions() { return 1; }
    virtual void StartDocument() {}
    virtual void FinishDocument() {}
    virtual void StartPage() {}
    virtual void FinishPage() {}
    virtual void AddObject(std::int32_t /*x*/, std::int32_t /*y*/, TrgView& /*view*/) {}
    virtual void AddText(const canvas::Rect& /*objectRect*/, std::int32_t /*x*/, std::int32_t /*y*/,
                         const std::string& /*text*/, std::int32_t /*sides*/, TrgView* /*view*/) {}
    // The published properties the filter uses, for setting them by name (ExportOptions.h).
    virtual std::vector<TrgExportOption> PublishedOptions() { return {}; }
    // Feeds finished page `index` of `pages` to the filter, between StartPage and FinishPage:
    // its objects are replayed one by one (AddObject, AddText). A filter that writes the page
    // as drawn (PDF) draws it instead.
    virtual void ExportPage(TrgEMFPages& pages, int index);

    // What the objects of a replayed page hand over (TrgExportSink).
    void OnBeginView(TrgView& view, std::int32_t left, std::int32_t top, std::int32_t width,
                     std::int32_t height) override;
    void OnText(TrgView& view, const canvas::Rect& inner, std::int32_t x, std::int32_t y,
                std::string_view line, std::uint16_t frameLines) override;
};

// Exports the finished pages of `report` through `filter` into `fileName`: OnBeforeExport
// (which may rename the file or cancel), the filter's options, then the document page by page,
// then OnAfterExport. `pages` picks the pages (indexes from 0, in the order given); empty means
// all of them.
//
// Progress goes to the report's OnProgress, or, when the report shows progress and a progress
// window can be made, to that window ("Processing page:  3 from 12"), whose Cancel stops the
// export. The file is written under the name OnBeforeExport left, and takes it only once
// everything is written: on an error (thrown on) or a cancel no file is left. False when
// cancelled.
bool ExportPrepared(TrgReport& report, TrgExportFilter& filter, const std::string& fileName,
                    const std::vector<int>& pages = {});

}  // namespace orvane
