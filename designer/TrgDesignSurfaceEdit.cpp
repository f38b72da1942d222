// TrgDesignSurfaceEdit.cpp: editing the only selected object: the editor its kind opens
// (DesignEditors.h), the undo entry of what the editor changed, and the double click.
#include "designer/DesignClipboard.h"
#include "designer/TrgDesignSurface.h"

#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgPictureView.h"
#include "engine/core/model/TrgSubReportView.h"

#include <QMouseEvent>

namespace orvane {
namespace {

// The three data band kinds share the data source editor. Any other band type has no source, and
// EditObject then does nothing.
std::optional<DesignBandSource> bandSourceOf(std::uint16_t bandType) {
    switch (bandType) {
    case kBandMasterData:
    case kBandDetailData:
    case kBandSubdetailData: return DesignBandSource::DataSource;
    case kBandGroupHeader: return DesignBandSource::GroupCondition;
    case kBandCrossData: return DesignBandSource::CrossDataSource;
    default: return std::nullopt;
    }
}

}  // namespace

// Returns null before SetPage. Prune runs before counting.
TrgView* TrgDesignSurface::onlySelected() const {
    if (selection_ == nullptr) return nullptr;
    selection_->Prune();
    return selection_->Count() == 1 ? selection_->Objects().front() : nullptr;
}

// A sub-report opens its page with no undo entry. For a band, FrameTyp carries the band type, and
// the edited text goes to CustomFormat only when it differs. A text object defers to EditText,
// which repaints itself.
void TrgDesignSurface::EditObject() {
    TrgView* view = onlySelected();
    if (view == nullptr || (view->Restrictions & kRestrictContentsEdit) != 0) return;
    switch (view->ObjectKind) {
    case kObjectKindSubReport:
        if (Editors.OpenPage) Editors.OpenPage(static_cast<TrgSubReportView&>(*view).SubPageIndex);
        return;
    case kObjectKindBand: {
        const std::optional<DesignBandSource> source = bandSourceOf(view->FrameTyp);
        if (!source || !Editors.EditBandSource) return;
        const std::optional<std::string> text = Editors.EditBandSource(*view, *source);
        if (text && *text != view->CustomFormat)
            changeOnly(*view, [&] { view->CustomFormat = *text; });
        break;
    }
    case kObjectKindMemo: EditText(); return;
    case kObjectKindPicture: {
        if (!Editors.EditPicture) return;
        auto& picture = static_cast<TrgPictureView&>(*view);
        std::optional<TrgPictureData> chosen = Editors.EditPicture(picture);
        if (chosen) changeOnly(*view, [&] { picture.Picture = std::move(*chosen); });
        break;
    }
    // The entry is made before the editor runs. It is recorded only when the object's form differs
    // afterwards, while modified is reported on any difference.
    default: {
        // A kind with an editor of its own changes itself: recorded when it did change.
        std::optional<UndoEntry> before =
            history_.MakeEntry(UndoAction::Change, *selection_, pageIndex_);
        const std::string form = DesignFormOf(*view);
        view->ShowEditor();
        if (DesignFormOf(*view) != form) {
            if (before) history_.Record(std::move(*before));
            modified();
        }
        break;
    }
    }
    update();
    selectionChanged();
}

// Memo and Script are moved in only when either differs from the object's current values.
void TrgDesignSurface::EditText() {
    TrgView* view = onlySelected();
    if (view == nullptr || (view->Restrictions & kRestrictContentsEdit) != 0 || !Editors.EditText)
        return;
    std::optional<TrgTextEdit> edit = Editors.EditText(*view);
    if (edit && (edit->Memo != view->Memo || edit->Script != view->Script)) {
        changeOnly(*view, [&] {
            view->Memo = std::move(edit->Memo);
            view->Script = std::move(edit->Script);
        });
    }
    update();
    selectionChanged();
}

// Selecting only the view first keeps the recorded entry to that one object.
void TrgDesignSurface::changeOnly(TrgView& view, const std::function<void()>& change) {
    selection_->SelectOnly(view);
    recordChange();
    change();
    modified();
}

// The press before a double click has already selected what lies under the pointer. With nothing
// selected, the page options open instead, and Ctrl chooses the text editor.
void TrgDesignSurface::mouseDoubleClickEvent(QMouseEvent* event) {
    if (page_ == nullptr || event->button() != Qt::LeftButton || tool_ != DesignTool::Select)
        return;
    selection_->Prune();
    switch (selection_->Count()) {
    case 0:
        if (OnEditPage) OnEditPage();
        break;
    case 1:
        if (event->modifiers() & Qt::ControlModifier) EditText();
        else EditObject();
        break;
    default: break;  // several objects have no one editor
    }
}

}  // namespace orvane
