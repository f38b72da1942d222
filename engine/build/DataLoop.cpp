// DataLoop.cpp: the nested master, detail and subdetail data loops of a report page.
//
// Headers, records and group headers are pushed on a stack of pending bands and printed
// (flushed) only once a record of the deepest level prints, so a master record whose detail
// set is empty disappears with its headers unless it asks to print anyway
// (PrintIfSubsetEmpty). At a group break the dataset steps back to the group's last record so
// that the footers see it, the footers of the inner groups and the group print innermost
// first, and the headers of the new group are pushed again.
#include "engine/build/TrgPageBuild.h"
#include "engine/build/TrgReportBuild.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/data/TrgDataset.h"
#include "engine/expr/EngineErrors.h"
#include "engine/expr/TrgParser.h"

namespace orvane {
namespace {

// The pending stack's limit: three data levels with their groups never need more.
constexpr std::size_t kMaxPendingBands = 100;

void clearSuppression(TrgBand& band) {
    for (TrgView* view : band.Objects)
        if (view->ObjectKind == kObjectKindMemo) static_cast<TrgMemoView*>(view)->LastText.clear();
}

}  // namespace

TrgBand* TrgPageBuild::dataBandOfLevel(int level) const {
    const int types[] = {kBandMasterData, kBandDetailData, kBandSubdetailData};
    return Bands[static_cast<std::size_t>(types[level - 1])];
}

void TrgPageBuild::push(TrgBand* band) {
    if (band == nullptr) return;
    if (pending_.size() >= kMaxPendingBands) throw EngineError("Too many bands wait to be printed");
    pending_.push_back(band);
}

void TrgPageBuild::flush() {
    std::vector<TrgBand*> bands;
    bands.swap(pending_);
    for (TrgBand* band : bands)
        if (band->IsValid() && !Build.Terminated()) ShowBand(band);
}

void TrgPageBuild::dropLast() {
    if (!pending_.empty()) pending_.pop_back();
}

void TrgPageBuild::dataLoop(int level) {
    for (TrgBand* band = dataBandOfLevel(level); band != nullptr; band = band->Next) {
        if (Build.Terminated()) return;
        TrgDataset* dataset = band->Dataset;
        if (dataset == nullptr) continue;
        dataset->First();
        if (RecordMode) {
            PlayList.push_back({band, Action::Start});
        } else {
            band->LineNo = 1;
            band->LineThrough = 1;
            clearSuppression(*band);
        }
        for (TrgBand* group = band->FirstGroup; group != nullptr; group = group->NextGroup) {
            group->LineNo = 0;
            group->LineThrough = 0;
            clearSuppression(*group);
        }
        if (dataset->Eof()) continue;

        for (TrgBand* group = band->FirstGroup; group != nullptr; group = group->NextGroup) {
            ++group->LineNo;
            ++group->LineThrough;
            push(group);
        }
        push(band->Header);
        if (band->Footer != nullptr) band->Footer->ResetAggregates();

        while (!dataset->Eof() && !Build.Terminated()) {
            push(band);
            if (band->PrintIfSubsetEmpty) flush();
            bool counted = true;
            if (level < deepestLevel_) {
                dataLoop(level + 1);
                if (!pending_.empty()) {
                    if (band->PrintIfSubsetEmpty) {
                        flush();
                    } else {
                        dropLast();
                        counted = false;
                    }
                }
            } else {
                flush();
            }
            dataset->Next();
            if (band->FirstGroup != nullptr) groupBreak(*band);
            if (RecordMode) {
                PlayList.push_back({band, Action::Next});
            } else if (counted) {
                ++RecordCounter;
                ++band->LineThrough;
                ++band->LineNo;
                if (!dataset->Eof() && band->FormNewPage && band->Visible) NewPage();
            }
        }
        if (pending_.empty()) {
            ShowBand(band->Footer);
        } else {
            dropLast();
        }
    }
}

bool TrgPageBuild::groupBreak(TrgBand& band) {
    TrgDataset& dataset = *band.Dataset;
    TrgParser& parser = Engine().GlobalParser();
    for (TrgBand* group = band.FirstGroup; group != nullptr; group = group->NextGroup) {
        const bool ended = dataset.Eof();
        bool breaks = ended || group->LastGroupValue.isEmpty();
        if (!breaks && !group->GroupCondition.empty()) {
            Build.SetCurrentBand(group);
            breaks = !(parser.CalcPostfix(group->GroupCondition) == group->LastGroupValue);
        }
        if (!breaks) continue;

        // The footers see the group's last record.
        bool steppedBack = false;
        if (!ended) {
            try {
                dataset.Prior();
                steppedBack = true;
            } catch (const std::exception&) {
                steppedBack = false;
            }
        }
        for (TrgBand* inner = band.LastGroup; inner != group; inner = inner->PrevGroup) {
            push(inner->Footer);
            inner->LineNo = 0;
            if (inner->Footer != nullptr) inner->Footer->LineNo = 0;
        }
        push(group->Footer);
        flush();
        if (ended) return true;
        if (steppedBack) dataset.Next();
        if (group->FormNewPage && group->Visible) NewPage();
        for (TrgBand* inner = group; inner != nullptr; inner = inner->NextGroup) {
            ++inner->LineNo;
            ++inner->LineThrough;
            push(inner);
        }
        band.LineNo = 0;
        return true;
    }
    return false;
}

}  // namespace orvane
