// AggregateCollection.cpp: once per build, before a report page is formed, each object whose
// whole text is one field reference is bound to that field, and every aggregate call of the
// bands that show aggregates (footers, summary) registers its key with the data band whose
// records it sums.
#include "engine/build/TrgPageBuild.h"
#include "engine/build/TrgReportBuild.h"
#include "engine/core/EngineContext.h"
#include "engine/core/dictionary/TrgDataAccess.h"
#include "engine/core/model/TextLines.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/expr/TrgFunctionSplitter.h"
#include "engine/expr/TrgParser.h"

namespace orvane {

void TrgPageBuild::CollectAggregates() {
    // Nothing is collected before the page build is initialised.
    if (!Initialised) return;
    EngineContext& engine = Engine();
    TrgReport& report = Build.Report;
    MakeCurrent();

    // 1. Objects showing one field.
    for (int i = 0; i < Page.Objects.Count(); ++i) {
        TrgView& view = Page.Objects[i];
        // Every binding is cleared first, so an object bound in an earlier build whose text is no
        // longer a single field ends unbound.
        view.DataSet = nullptr;
        view.DataField.clear();
        const std::string text = JoinLines(view.Memo);
        // The text must start with '[' and be longer than two characters, so "[]" is skipped; for
        // "[Qty]" the last ']' is at 4 and the name is "Qty", while for "[A] x" the name is "A"
        // and the text after the bracket is ignored.
        if (text.size() <= 2 || text.front() != '[') continue;
        if (view.ObjectKind == kObjectKindMemo && (view.Flags & kMemoTextOnly) != 0) continue;
        const std::size_t close = text.rfind(']');
        if (close == std::string::npos || close < 1) continue;
        const std::string name = text.substr(1, close - 1);
        // The lookup runs with the object's own band current.
        Build.SetCurrentBand(view.Band);
        try {
            // Dictionary variables bind through their cache item; every other name is asked of
            // DataAccess, when there is one.
            if (report.Dictionary.IsVariable(name)) {
                if (const TrgCacheItem* item = report.Dictionary.FindCacheItem(name)) {
                    view.DataSet = item->DataSet;
                    view.DataField = item->DataField;
                }
            } else if (engine.DataAccess != nullptr) {
                const TrgFieldBinding binding = engine.DataAccess->FindFieldReference(name);
                if (binding.IsField()) {
                    view.DataSet = binding.DataSet;
                    view.DataField = binding.FieldName;
                }
            }
        } catch (const std::exception&) {
            // A name that is no field is evaluated when the object prints.
        }
    }

    // 2.-3. Aggregate calls register with the scanned data band.
    struct Scan {
        int dataType;
        std::vector<int> shownOn;
    };
    // Each data band type is paired with the band types scanned for calls against it; every data
    // band of that type is scanned against each listed type in list order.
    const Scan scans[] = {
        {kBandMasterData, {3, 15, 6, 17, 1}},
        {kBandDetailData, {3, 15, 6, 9, 17, 1}},
        {kBandSubdetailData, {3, 15, 6, 9, 12, 17, 1}},
    };
    // The splitter gets a variable's expression text only when the variable's value is a string;
    // any other variable gives nothing.
    const TrgVariableExpressions variables =
        [&report](const std::string& name) -> std::optional<std::string> {
        const int index = report.Dictionary.Variables.IndexOf(name);
        if (index < 0) return std::nullopt;
        return report.Dictionary.Variables.GetValue(index).isString()
                   ? std::optional<std::string>(
                         report.Dictionary.Variables.GetValue(index).asString())
                   : std::nullopt;
    };
    auto scanBand = [&](TrgBand& band) {
        if (!band.IsValid()) return;
        Build.SetCurrentBand(&band);
        engine.CurrentView = band.View;
        std::vector<std::string> calls;
        TAggregateFunctionsSplitter splitter(variables, calls);
        // The band's own script is split first, then each object's memo (memo objects only) and
        // script.
        if (band.View != nullptr) splitter.SplitScript(band.View->Script);
        for (TrgView* view : band.Objects) {
            if (view->ObjectKind == kObjectKindMemo) splitter.SplitMemo(view->Memo);
            splitter.SplitScript(view->Script);
        }
        for (const std::string& call : calls) {
            engine.CurrentView = band.View;
            // The call is evaluated with CollectingAggregates set and ScanningBand on the data
            // band, and each evaluation starts with the band's view current.
            engine.GlobalParser().Calc(call);
        }
    };
    auto scanType = [&](int type) {
        TrgBand* first = Bands[static_cast<std::size_t>(type)];
        if (first == nullptr) return;
        // The child chain of the first band is walked until it ends or loops back to that first
        // band.
        for (TrgBand* child = first; child != nullptr; child = child->Child) {
            scanBand(*child);
            if (child->Child == first) break;
        }
        // The remaining bands of the type are then scanned through Next; only the first band's
        // children are scanned.
        for (TrgBand* band = first->Next; band != nullptr; band = band->Next) scanBand(*band);
    };

    engine.CollectingAggregates = true;
    // The guard clears CollectingAggregates and ScanningBand whether the scan finishes or throws.
    struct EndCollection {
        EngineContext& engine;
        TrgReportBuild& build;
        ~EndCollection() {
            engine.CollectingAggregates = false;
            build.ScanningBand = nullptr;
        }
    } endCollection{engine, Build};
    try {
        for (const Scan& scan : scans) {
            for (TrgBand* data = Bands[static_cast<std::size_t>(scan.dataType)]; data != nullptr;
                 data = data->Next) {
                Build.ScanningBand = data;
                for (int type : scan.shownOn) scanType(type);
            }
        }
        if (Band(kBandCrossData).IsValid()) {
            Build.ScanningBand = &Band(kBandCrossData);
            // The cross data band is scanned only against the cross footer.
            scanType(kBandCrossFooter);
        }
    } catch (const std::exception& error) {
        // The first error ends the whole collection and is reported with the view current when it
        // was thrown.
        Build.ReportError(error, engine.CurrentView);
    }
}

}  // namespace orvane
