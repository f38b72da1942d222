// TrgExportFilter.cpp: the registration table, the base filter, and exporting finished pages.
#include "output/TrgExportFilter.h"

#include "engine/core/EngineContext.h"
#include "engine/core/format/FileReplacement.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/TrgView.h"
#include "engine/core/prepared/TrgEMFPages.h"

#include <sstream>

namespace orvane {
namespace {

std::vector<TrgExportFilterInfo>& registrationTable() {
    static std::vector<TrgExportFilterInfo> table;
    return table;
}

}  // namespace

void RegisterExportFilter(TrgExportFilter& filter, std::string description, std::string mask) {
    std::vector<TrgExportFilterInfo>& table = registrationTable();
    for (const TrgExportFilterInfo& info : table)
        if (info.Filter->FilterClassName() == filter.FilterClassName()) return;
    if (table.size() >= kMaxExportFilters) return;
    table.push_back({&filter, std::move(description), std::move(mask)});
}

void UnregisterExportFilter(const TrgExportFilter& filter) {
    std::vector<TrgExportFilterInfo>& table = registrationTable();
    std::erase_if(table, [&filter](const TrgExportFilterInfo& info) {
        return info.Filter->FilterClassName() == filter.FilterClassName();
    });
}

const std::vector<TrgExportFilterInfo>& ExportFilters() { return registrationTable(); }

TrgExportFilter::TrgExportFilter(std::string name) : TrgComponent(std::move(name)) {}

TrgExportFilter::~TrgExportFilter() {
    // A filter destroyed while registered leaves no entry behind.
    std::erase_if(registrationTable(),
                  [this](const TrgExportFilterInfo& info) { return info.Filter == this; });
}

void TrgExportFilter::FreeLineBuckets() { LineBuckets.clear(); }

void TrgExportFilter::OnBeginView(TrgView& view, std::int32_t left, std::int32_t top, std::int32_t,
                                  std::int32_t) {
    AddObject(left, top, view);
}

void TrgExportFilter::OnText(TrgView& view, const canvas::Rect&, std::int32_t x, std::int32_t y,
                             std::string_view line, std::uint16_t frameLines) {
    const canvas::Rect objectRect{view.Left, view.Top, view.Left + view.Width,
                                  view.Top + view.Height};
    AddText(objectRect, x, y, std::string(line), frameLines, &view);
}

bool ExportPrepared(TrgReport& report, TrgExportFilter& filter, const std::string& fileName) {
    EngineContext& engine = Engine();
    filter.OutFileName = fileName;
    bool proceed = true;
    if (filter.OnBeforeExport) filter.OnBeforeExport(filter.OutFileName, proceed);
    if (!proceed || filter.AskOptions() != 1) return false;

    const bool printMode = engine.PrintMode;
    TrgReport* const current = engine.CurrentReport;
    TrgReport* const master = engine.MasterReport;
    struct Restore {
        EngineContext& engine;
        bool printMode;
        TrgReport* current;
        TrgReport* master;
        TrgExportFilter& filter;
        ~Restore() {
            engine.PrintMode = printMode;
            engine.CurrentReport = current;
            engine.MasterReport = master;
            filter.OutStream = nullptr;
        }
    } restore{engine, printMode, current, master, filter};
    engine.PrintMode = true;
    engine.CurrentReport = &report;
    engine.MasterReport = &report;

    // The filter writes into memory; each page's output goes on to the file, which takes its
    // name only once everything is written.
    TrgFileReplacement file(filter.OutFileName);
    std::ostringstream output;
    filter.OutStream = &output;
    const auto passOn = [&output, &file] {
        file.Write(output.view());
        output.str(std::string());
    };
    filter.StartDocument();
    TrgEMFPages& pages = report.EMFPages;
    for (int i = 0; i < pages.Count(); ++i) {
        filter.StartPage();
        pages.ExportPage(i, [&filter](TrgView& view) { view.ExportText(filter); });
        if (report.OnProgress) report.OnProgress(i + 1);
        filter.FinishPage();
        passOn();
    }
    filter.FinishDocument();
    passOn();
    file.Commit();
    if (filter.OnAfterExport) filter.OnAfterExport(filter.OutFileName);
    return true;
}

}  // namespace orvane
