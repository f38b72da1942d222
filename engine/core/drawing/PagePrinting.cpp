// PagePrinting.cpp: what every object does when a build prints it into a finished page: its
// script, its content from a database field and the report's OnBeforePrint event, its Tag's
// brackets, its vertical placement on the band, and its record in the page stream.
//
// Not here: the text object's printing (MemoPrinting.cpp), the page stream records
// (TrgEMFPages.h), the bands and pages of a build.
#include "engine/core/EngineContext.h"
#include "engine/core/dictionary/TrgDataAccess.h"
#include "engine/core/drawing/DrawingMath.h"
#include "engine/core/model/TrgExportSink.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/TrgView.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/core/scripting/BracketExpansion.h"
#include "engine/core/scripting/TInterpretator.h"
#include "engine/core/scripting/TrgBuildControl.h"
#include "engine/expr/EngineErrors.h"
#include "platform/canvas/MeasuringCanvas.h"

#include <utility>

namespace orvane {

namespace {

TrgPrintingBand printingBand() {
    TrgBuildControl* build = Engine().BuildControl;
    return build != nullptr ? build->PrintingBand() : TrgPrintingBand{};
}

}  // namespace

void TrgView::PrepareScript() {
    std::vector<std::string> errors;
    CompiledScript.clear();
    ScriptPrepared = true;
    if (Script.empty()) return;
    if (!Engine().GlobalInterpreter().PrepareScript(Script, CompiledScript, errors)) {
        CompiledScript.clear();
        throw EParserError(errors.empty() ? "Script error" : errors.front());
    }
}

void TrgView::RunScript() {
    if (!ScriptPrepared) PrepareScript();
    if (CompiledScript.empty()) return;
    Engine().CurrentView = this;
    Engine().GlobalInterpreter().DoScript(CompiledScript);
}

bool TrgView::LoadPrintingContent() {
    WorkLines = Memo;
    EngineContext& engine = Engine();
    if (DataSet != nullptr && engine.DataAccess != nullptr) {
        if (const auto blob = engine.DataAccess->BlobFieldContent(*DataSet, DataField))
            LoadFromField(blob->Bytes, blob->IsNull);
    }
    TrgReport* report = engine.CurrentReport;
    if (report != nullptr && report->OnBeforePrint) {
        std::vector<std::string> before = WorkLines;
        report->OnBeforePrint(WorkLines, *this);
        return WorkLines != before;
    }
    return false;
}

void TrgView::ExportText(TrgExportSink& sink) { sink.OnBeginView(*this, Left, Top, Width, Height); }

void TrgView::PrintToPage(std::string& pageStream) {
    PlaceByBandAlign(canvas::measuringCanvas());
    LoadPrintingContent();
    RunScript();
    if (Visible == 0) return;

    std::string savedTag = Tag;
    const std::int32_t savedTop = Top;
    const std::int32_t savedWidth = Width;
    if (Tag.find('[') != std::string::npos) ExpandBrackets(Tag);
    const TrgPrintingBand band = printingBand();
    if (band.Valid) {
        if (BandAlign == baBottom) Top = Saturate(std::int64_t{band.Top} + band.Height - Height);
        else if (BandAlign == baTop) Top = band.Top;
        else if (BandAlign == baWidth && band.IsCross) Width = band.Width;
    }
    try {
        AppendPageRecord(pageStream, *this);
    } catch (...) {
        Tag = std::move(savedTag);
        Top = savedTop;
        Width = savedWidth;
        throw;
    }
    Tag = std::move(savedTag);
    Top = savedTop;
    Width = savedWidth;
}

}  // namespace orvane
