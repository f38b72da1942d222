// TrgDesignSurface.cpp: the surface's page, painting and mouse.
#include "designer/TrgDesignSurface.h"

#include "designer/DesignPainting.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace orvane {
namespace {

// Rounds the event's fractional position to whole design units, which are widget pixels on this
// surface.
canvas::Point pointOf(const QMouseEvent& event) {
    const QPoint at = event.position().toPoint();
    return {at.x(), at.y()};
}

// Opposite corners share a cursor: top-left and bottom-right get the falling diagonal, top-right
// and bottom-left the rising one.
Qt::CursorShape cursorFor(DesignHandle handle) {
    switch (handle) {
    case DesignHandle::TopLeft:
    case DesignHandle::BottomRight: return Qt::SizeFDiagCursor;
    case DesignHandle::TopRight:
    case DesignHandle::BottomLeft: return Qt::SizeBDiagCursor;
    case DesignHandle::Top:
    case DesignHandle::Bottom: return Qt::SizeVerCursor;
    case DesignHandle::Left:
    case DesignHandle::Right: return Qt::SizeHorCursor;
    }
    // Reached only for a value outside the listed handles.
    return Qt::ArrowCursor;
}

}  // namespace

// Strong focus lets the key shortcuts arrive after a click. Mouse tracking delivers moves with no
// button held, which the cursor update and the insertion preview need. Opaque painting stops Qt
// from erasing first, so paintEvent must cover the rectangle it is given. Accepting drops lets
// fields be dragged in.
TrgDesignSurface::TrgDesignSurface(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAcceptDrops(true);
}

TrgDesignSurface::~TrgDesignSurface() = default;

// Replacing the selection frees the old one, so a pointer taken from Selection() earlier dangles.
// A report page's height is computed in 64 bits and clamped, so tripling a large sheet cannot
// overflow int: SheetHeight 1123 with UnlimitedHeight gives 3369. Sizes below 1 become 1.
void TrgDesignSurface::SetPage(TrgPage& page, int pageIndex) {
    page_ = &page;
    pageIndex_ = pageIndex;
    selection_ = std::make_unique<TrgDesignSelection>(page);
    drag_ = Drag::None;
    if (page.PageType == ptDialog) {
        setFixedSize(std::max(page.FormWidth, 1), std::max(page.FormHeight, 1));
    } else {
        const std::int64_t height =
            std::int64_t{page.Metrics.SheetHeight} * (UnlimitedHeight ? 3 : 1);
        setFixedSize(std::max(page.Metrics.SheetWidth, 1),
                     int(std::clamp<std::int64_t>(height, 1, QWIDGETSIZE_MAX)));
    }
    update();
    selectionChanged();
}

// During an outline drag, the page captured at the first step is drawn with the selection's
// current bounds on top, and the page itself is not repainted. Otherwise the overlay rectangle is
// assigned in order, so a later source wins: a field drop over the insertion preview over the drag
// rectangle. An insert drag snaps its far corner to the grid.
void TrgDesignSurface::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (page_ == nullptr) {
        painter.fillRect(event->rect(), Qt::white);
        return;
    }
    if (drawsOutlines()) {
        painter.drawPixmap(0, 0, dragBackground_);
        std::vector<canvas::Rect> outlines;
        for (const TrgView* view : selection_->Objects()) outlines.push_back(BoundsOf(*view));
        PaintDragOutlines(painter, outlines);
        return;
    }
    TrgDesignPaintOptions options = paintOptions();
    if (drag_ == Drag::RubberBand)
        options.RubberBand = canvas::Rect{pressPoint_.x, pressPoint_.y, pointer_.x, pointer_.y};
    if (drag_ == Drag::Insert) {
        const canvas::Point end = onGrid(pointer_);
        options.RubberBand = canvas::Rect{pressPoint_.x, pressPoint_.y, end.x, end.y};
    }
    if (const std::optional<canvas::Rect> preview = insertionPreview())
        options.RubberBand = preview;
    if (fieldDrop_) options.RubberBand = fieldDrop_;
    // The splitter line is one unit wide at the shared edge plus the distance moved. It runs from
    // the higher of the two tops to the lower of the two bottoms. Both objects must be set while a
    // splitter drag is active.
    if (drag_ == Drag::Splitter) {
        const std::int32_t x = splitter_.X + splitterMoved_;
        const TrgView& a = *splitter_.LeftObject;
        const TrgView& b = *splitter_.RightObject;
        options.SplitterLine = canvas::Rect{x, std::min(a.Top, b.Top), x + 1,
                                            std::max(BoundsOf(a).bottom, BoundsOf(b).bottom)};
    }
    PaintDesignPage(painter, event->rect(), *page_, *selection_, options);
}

// Handles are shown only while no drag is active.
TrgDesignPaintOptions TrgDesignSurface::paintOptions() const {
    TrgDesignPaintOptions options;
    options.GridSize = GridSize;
    options.GridShow = GridShow;
    options.BandTitles = BandTitles;
    options.ShowHandles = drag_ == Drag::None;
    return options;
}

// The pixmap is null until the first step of a drag with ShowContentsWhileDragging off. Until
// then, and in every other mode, the full page is painted.
bool TrgDesignSurface::drawsOutlines() const {
    return !dragBackground_.isNull() &&
           (drag_ == Drag::Move || drag_ == Drag::ResizeOne || drag_ == Drag::ResizeMany);
}

// The pixmap is sized in device pixels so it stays sharp on high-DPI screens. For example, 800×600
// at a ratio of 2 gives 1600×1200, drawn back at 800×600. It is captured before the first step
// changes anything, with handles hidden because a drag is already set.
void TrgDesignSurface::rememberDragBackground() {
    const qreal ratio = devicePixelRatioF();
    dragBackground_ = QPixmap(size() * ratio);
    dragBackground_.setDevicePixelRatio(ratio);
    QPainter painter(&dragBackground_);
    PaintDesignPage(painter, rect(), *page_, *selection_, paintOptions());
}

// With one object selected, any handle HandleAt reports resizes that object. With several, the
// anchor's bottom-right handle scales the whole selection, and otherwise the shared edge starts a
// splitter drag. False lets the press fall through to hit-testing. updateCursor mirrors these
// checks and must stay in step.
bool TrgDesignSurface::startResizeAt(canvas::Point at) {
    if (selection_->Count() == 1) {
        TrgView* only = selection_->Objects().front();
        if (const std::optional<DesignHandle> handle = HandleAt(*only, true, at)) {
            drag_ = Drag::ResizeOne;
            resized_ = only;
            handle_ = *handle;
            return true;
        }
    } else if (TrgView* anchor = selection_->ResizeAnchor()) {
        const canvas::Rect r = BoundsOf(*anchor);
        if (HitsHandle({r.right, r.bottom}, at)) {
            drag_ = Drag::ResizeMany;
            return true;
        }
        if (const std::optional<TrgDesignSplitter> splitter = SplitterAt(*selection_, at)) {
            drag_ = Drag::Splitter;
            splitter_ = *splitter;
            splitterMoved_ = 0;
            return true;
        }
    }
    return false;
}

// A hit that is already selected, pressed without toggle, keeps the multi-selection so the whole
// group can be dragged. The anchor is updated in every case, including a press on nothing.
void TrgDesignSurface::pressSelect(TrgView* hit, bool toggle) {
    if (hit == nullptr) {
        selection_->DeselectAll();
    } else if (toggle) {
        selection_->Toggle(*hit);
    } else if (!selection_->IsSelected(*hit)) {
        selection_->DeselectAll();
        selection_->Select(*hit, true);
    }
    selection_->UpdateAnchor(hit);
}

// The press, last and pointer points all restart here. Steps are measured from lastPoint_, and the
// rubber band and insert rectangles are measured from pressPoint_. A left press with an insertion
// tool goes entirely to insertion. A Shift press that toggles the hit off starts no drag. Drag
// origins are taken only after the selection has settled. The bottom-right of their bounds seeds
// the corner that a multi-object resize moves. The context menu opens last, so it sees the new
// selection.
void TrgDesignSurface::mousePressEvent(QMouseEvent* event) {
    if (page_ == nullptr) return;
    selection_->Prune();
    const canvas::Point at = pointOf(*event);
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    pressPoint_ = lastPoint_ = pointer_ = at;
    firstStep_ = true;
    drag_ = Drag::None;
    if (event->button() == Qt::LeftButton && tool_ != DesignTool::Select) {
        pressInsert(at);
        return;
    }
    const bool contextMenu = event->button() == Qt::RightButton;
    if (contextMenu) {
        pressSelect(ObjectAt(*page_, at), false);
    } else if (event->button() == Qt::LeftButton) {
        if (modifiers & Qt::ControlModifier) {
            drag_ = Drag::RubberBand;
        } else if (!startResizeAt(at)) {
            TrgView* hit = ObjectAt(*page_, at);
            pressSelect(hit, (modifiers & Qt::ShiftModifier) != 0);
            if (hit == nullptr) drag_ = Drag::RubberBand;
            else if (selection_->IsSelected(*hit)) drag_ = Drag::Move;
        }
    }
    selection_->RememberDragOrigins();
    const canvas::Rect bounds = selection_->DragOriginBounds();
    boundsCorner_ = {bounds.right, bounds.bottom};
    update();
    selectionChanged();
    if (contextMenu && OnContextMenu) OnContextMenu(event->globalPosition().toPoint());
}

// On the first step, a band's contents join the selection unless Alt is held, the background is
// captured, and one change entry is recorded before anything moves. That single entry covers the
// whole drag. ResizeByHandle's returned handle is kept for the next step. For a scale, the corner
// accumulates: (200,100) with a step of (8,0) becomes (208,100).
void TrgDesignSurface::dragStep(canvas::Point step, bool alt) {
    if (drag_ == Drag::Splitter) {
        splitterMoved_ += step.x;  // the objects change on release
        return;
    }
    if (drag_ != Drag::Move && drag_ != Drag::ResizeOne && drag_ != Drag::ResizeMany) return;
    if (firstStep_) {
        // A band's contents join the selection first, so that undo puts them back too.
        if (drag_ == Drag::Move && !alt) SelectBandContents(*selection_);
        if (!ShowContentsWhileDragging) rememberDragBackground();
        recordChange();
    }
    switch (drag_) {
    case Drag::Move: MoveSelection(*selection_, step.x, step.y); break;
    case Drag::ResizeOne: handle_ = ResizeByHandle(*resized_, handle_, step); break;
    case Drag::ResizeMany:
        boundsCorner_ = {boundsCorner_.x + step.x, boundsCorner_.y + step.y};
        ScaleSelection(*selection_, boundsCorner_.x, boundsCorner_.y);
        break;
    default: break;
    }
    firstStep_ = false;
    modified();
}

// Rubber band, insert and line drags only repaint, since paintEvent reads pointer_. For moves and
// resizes, snapping applies when GridAlign differs from Alt. lastPoint_ advances only by the step
// applied, so any movement GridStep did not apply stays in the next difference.
void TrgDesignSurface::mouseMoveEvent(QMouseEvent* event) {
    if (page_ == nullptr) return;
    pointer_ = pointOf(*event);
    if (drag_ == Drag::None || !(event->buttons() & Qt::LeftButton)) {
        if (tool_ != DesignTool::Select) update();  // the preview follows the pointer
        else updateCursor(pointer_);
        return;
    }
    if (KeepVisible) KeepVisible({pointer_.x, pointer_.y});
    if (drag_ == Drag::RubberBand || drag_ == Drag::Insert || drag_ == Drag::Line) {
        update();
        return;
    }
    const bool alt = (event->modifiers() & Qt::AltModifier) != 0;
    const canvas::Point step = GridStep({pointer_.x - lastPoint_.x, pointer_.y - lastPoint_.y},
                                        GridSize, GridAlign != alt);
    if (step.x == 0 && step.y == 0) return;
    lastPoint_ = {lastPoint_.x + step.x, lastPoint_.y + step.y};
    dragStep(step, alt);
    update();
}

// Moves and resizes were applied step by step, so release only finishes the modes that act at the
// end. A splitter is recorded and moved only if it left its place. Dropping the pixmap makes the
// next paint a full one.
void TrgDesignSurface::mouseReleaseEvent(QMouseEvent* event) {
    if (page_ == nullptr || event->button() != Qt::LeftButton) return;
    pointer_ = pointOf(*event);
    if (drag_ == Drag::RubberBand) finishRubberBand();
    if (drag_ == Drag::Insert) finishInsert();
    if (drag_ == Drag::Line) finishLine();
    if (drag_ == Drag::Splitter && splitterMoved_ != 0) {
        recordChange();
        MoveSplitter(splitter_, splitterMoved_);
        modified();
    }
    drag_ = Drag::None;
    resized_ = nullptr;
    dragBackground_ = QPixmap();
    update();
}

// The rectangle is normalised, so a drag in any direction works: a press at (100,50) released at
// (20,80) gives (20,50,100,80). Bands are selected only when nothing else is touched. Touched
// objects are added to whatever is already selected.
void TrgDesignSurface::finishRubberBand() {
    const canvas::Rect area{
        std::min(pressPoint_.x, pointer_.x), std::min(pressPoint_.y, pointer_.y),
        std::max(pressPoint_.x, pointer_.x), std::max(pressPoint_.y, pointer_.y)};
    std::vector<TrgView*> touched;
    std::vector<TrgView*> bands;
    for (int i = 0; i < page_->Objects.Count(); ++i) {
        TrgView& view = page_->Objects[i];
        if (!Touches(view, area)) continue;
        (view.ObjectKind == kObjectKindBand ? bands : touched).push_back(&view);
    }
    for (TrgView* view : touched.empty() ? bands : touched) selection_->Select(*view, true);
    selection_->UpdateAnchor(nullptr);
    selectionChanged();
}

void TrgDesignSurface::updateCursor(canvas::Point at) {
    if (selection_->Count() == 1) {
        if (const std::optional<DesignHandle> handle =
                HandleAt(*selection_->Objects().front(), true, at)) {
            setCursor(cursorFor(*handle));
            return;
        }
    } else if (const TrgView* anchor = selection_->ResizeAnchor()) {
        const canvas::Rect r = BoundsOf(*anchor);
        if (HitsHandle({r.right, r.bottom}, at)) {
            setCursor(Qt::SizeFDiagCursor);
            return;
        }
        if (SplitterAt(*selection_, at)) {
            setCursor(Qt::SplitHCursor);
            return;
        }
    }
    unsetCursor();
}

// Each notification is optional; an unset one is skipped.
void TrgDesignSurface::selectionChanged() {
    if (OnSelectionChanged) OnSelectionChanged();
}

void TrgDesignSurface::modified() {
    if (OnModified) OnModified();
}

}  // namespace orvane
