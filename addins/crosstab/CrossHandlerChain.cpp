// CrossHandlerChain.cpp: the chains of cross-tab objects, one per report.
#include "addins/crosstab/CrossHandlerChain.h"

#include "addins/crosstab/TrgCrossView.h"
#include "engine/core/model/TrgReport.h"

#include <algorithm>
#include <map>
#include <vector>

namespace orvane {
namespace {

struct Chain {
    TrgCrossHandlers ReportOwn;  // the handlers the report had before the first object
    std::vector<TrgCrossView*> Views;
};

// One chain per report, keyed by its address; it is a function-local static, so it is built on
// first use.
std::map<TrgReport*, Chain>& chains() {
    static std::map<TrgReport*, Chain> perReport;
    return perReport;
}

TrgCrossHandlers handlersOf(const TrgReport& report) {
    return {report.OnBeforeBuild, report.OnBeforePrint, report.OnPrintColumn, report.OnEndDoc};
}

void install(TrgReport& report, const TrgCrossHandlers& handlers) {
    report.OnBeforeBuild = handlers.BeforeBuild;
    report.OnBeforePrint = handlers.BeforePrint;
    report.OnPrintColumn = handlers.PrintColumn;
    report.OnEndDoc = handlers.EndDoc;
}

}  // namespace

void JoinCrossChain(TrgCrossView& view, TrgReport& report) {
    Chain& chain = chains()[&report];
    // The report's own handlers are captured only while the chain is empty, so later joiners never
    // overwrite them.
    if (chain.Views.empty()) chain.ReportOwn = handlersOf(report);
    view.OwnerReport = &report;
    // The view keeps the handlers it displaces, the previous joiner's or the report's own, to call
    // onward.
    view.Saved = handlersOf(report);
    chain.Views.push_back(&view);
    install(report, view.Handlers());
}

void LeaveCrossChain(TrgCrossView& view) {
    TrgReport* report = view.OwnerReport;
    if (report == nullptr) return;
    view.OwnerReport = nullptr;
    // Cleared first, so the object counts as not joined even when its report has no chain.
    view.Saved = {};
    const auto found = chains().find(report);
    if (found == chains().end()) return;
    Chain& chain = found->second;
    std::erase(chain.Views, &view);
    if (chain.Views.empty()) {
        // Once the last object is gone, the report gets back the handlers it had before the first
        // join, and its chain is dropped.
        install(*report, chain.ReportOwn);
        chains().erase(found);
        return;
    }
    // Each Saved is rebuilt from the remaining order rather than patching only the neighbours of
    // the removed object.
    chain.Views.front()->Saved = chain.ReportOwn;
    for (std::size_t i = 1; i < chain.Views.size(); ++i)
        chain.Views[i]->Saved = chain.Views[i - 1]->Handlers();
    install(*report, chain.Views.back()->Handlers());
}

}  // namespace orvane
