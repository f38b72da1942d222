// TrgDesignSurfaceInsert.cpp: the surface's insertion tools: the rectangle a click or a drag
// gives, the line tool's points, and the insert entry of a new object.
#include "designer/TrgDesignSurface.h"

#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/TrgView.h"
#include "engine/expr/EngineErrors.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QMessageBox>
#include <QMimeData>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace orvane {
namespace {

// Turns pointer positions into insertion rectangles and line end points, and inserts new objects
// into the current page. pressInsert stores the snapped start in pressPoint_ and sets drag_ to
// Insert or Line. finishInsert or finishLine then completes the insertion, and each ends in
// inserted, which selects the new view, records one undo entry and returns to the Select tool
// unless the tool is sticky. insertionPreview gives the outline painted while hovering or dragging
// a line, and field drops follow the same select, record and notify order. floorTo rounds toward
// negative infinity to a multiple of step, so -3 with step 8 gives -8 where plain division would
// give 0.
std::int32_t floorTo(std::int32_t value, std::int32_t step) {
    const std::int32_t quotient = value / step;
    return step * (value % step < 0 ? quotient - 1 : quotient);
}

// The multiple of `step` nearest to `value`, halves to the even multiple.
std::int32_t roundTo(std::int32_t value, std::int32_t step) {
    // std::nearbyint uses the current rounding mode, which by default rounds to nearest with ties
    // to even: 12 with step 8 is 1.5 steps and rounds to 2, giving 16, while 4 with step 8 is 0.5
    // steps and rounds to 0.
    const double steps = std::nearbyint(static_cast<double>(value) / step);  // halves to even
    return static_cast<std::int32_t>(steps) * step;
}

}  // namespace

// Changing the tool cancels an insertion or line drag already under way, so a pending release
// cannot insert with the new tool. The add-in class is kept only for the AddIn tool, and the
// Select tool is never sticky.
void TrgDesignSurface::SetTool(DesignTool tool, bool sticky, std::string addInClass) {
    tool_ = tool;
    addInClass_ = tool == DesignTool::AddIn ? std::move(addInClass) : std::string();
    sticky_ = tool != DesignTool::Select && sticky;
    if (drag_ == Drag::Insert || drag_ == Drag::Line) drag_ = Drag::None;
    if (tool == DesignTool::Select) unsetCursor();
    else setCursor(Qt::CrossCursor);
    update();
}

// Snaps down to the top-left of the grid cell, not to the nearest point: with GridSize 8, (13, 21)
// becomes (8, 16). With grid alignment off or a non-positive size the point is returned unchanged,
// which also keeps floorTo from dividing by zero.
canvas::Point TrgDesignSurface::onGrid(canvas::Point at) const {
    if (!GridAlign || GridSize <= 0) return at;
    return {floorTo(at.x, GridSize), floorTo(at.y, GridSize)};
}

// A line starts at the object corner that lies strictly within one grid step (straight-line
// distance), the closest one if several do. Otherwise it starts at the nearest grid point, so (13,
// 21) with step 8 becomes (16, 24).
canvas::Point TrgDesignSurface::lineStart(canvas::Point at) const {
    if (!GridAlign || GridSize <= 0) return at;
    // The nearest corner of an object closer than one grid step, else the nearest grid point.
    std::optional<canvas::Point> nearest;
    // Starting at GridSize makes the grid step an exclusive search radius, so a corner exactly one
    // step away is not taken.
    double nearestDistance = GridSize;
    for (int i = 0; i < page_->Objects.Count(); ++i) {
        const canvas::Rect r = BoundsOf(page_->Objects[i]);
        for (const canvas::Point corner : {canvas::Point{r.left, r.top},
                                           {r.right, r.top},
                                           {r.left, r.bottom},
                                           {r.right, r.bottom}}) {
            const double distance = std::hypot(corner.x - at.x, corner.y - at.y);
            if (distance < nearestDistance) {
                nearestDistance = distance;
                nearest = corner;
            }
        }
    }
    if (nearest) return *nearest;
    return {roundTo(at.x, GridSize), roundTo(at.y, GridSize)};
}

// Gives the rectangle a single click at `at` would produce. On dialog pages this is an empty
// rectangle at the snapped point. Elsewhere it has the default Text size at the last-used font
// size, and for the Band tool it is widened to the full width of the surface.
canvas::Rect TrgDesignSurface::previewRect(canvas::Point at) const {
    const canvas::Point corner = onGrid(at);
    if (page_->PageType == ptDialog) return {corner.x, corner.y, corner.x, corner.y};
    const canvas::Size size =
        DefaultInsertSize(DesignTool::Text, GridSize, DesignLastUsed().FontSize);
    const std::int32_t width = tool_ == DesignTool::Band ? this->width() : size.width;
    return canvas::Rect::fromSize(corner.x, corner.y, width, size.height);
}

// While a line is dragged, the preview is the line itself, snapped by GridStep and forced
// horizontal or vertical. Otherwise a hover outline appears only when no drag runs, an insertion
// tool other than Line is active, the page is not a dialog and the mouse is over the surface.
std::optional<canvas::Rect> TrgDesignSurface::insertionPreview() const {
    if (drag_ == Drag::Line) {
        const canvas::Point step =
            GridStep({pointer_.x - pressPoint_.x, pointer_.y - pressPoint_.y}, GridSize, GridAlign);
        // A line previews vertically when it runs at least as far down as across.
        if (std::abs(step.y) >= std::abs(step.x))
            return canvas::Rect{pressPoint_.x, pressPoint_.y, pressPoint_.x,
                                pressPoint_.y + step.y};
        // For example, a step of (30, -10) gives a horizontal line ending 30 to the right, since
        // 10 is less than 30.
        return canvas::Rect{pressPoint_.x, pressPoint_.y, pressPoint_.x + step.x, pressPoint_.y};
    }
    if (drag_ != Drag::None || tool_ == DesignTool::Select || tool_ == DesignTool::Line ||
        page_->PageType == ptDialog || !underMouse())
        return std::nullopt;
    return previewRect(pointer_);
}

// Clears the selection and stores the start point for the finish methods. For lines the start is
// snapped to a corner or grid point and is copied into lastPoint_ as well; for other tools it is
// the floor-snapped grid point.
void TrgDesignSurface::pressInsert(canvas::Point at) {
    selection_->DeselectAll();
    if (tool_ == DesignTool::Line) {
        pressPoint_ = lastPoint_ = lineStart(at);
        drag_ = Drag::Line;
    } else {
        pressPoint_ = onGrid(at);
        drag_ = Drag::Insert;
    }
    update();
    selectionChanged();
}

void TrgDesignSurface::finishInsert() {
    const canvas::Point end = onGrid(pointer_);
    // The rectangle is normalised so that left ≤ right and top ≤ bottom, whichever way the drag
    // ran.
    canvas::Rect area{std::min(pressPoint_.x, end.x), std::min(pressPoint_.y, end.y),
                      std::max(pressPoint_.x, end.x), std::max(pressPoint_.y, end.y)};
    // A click, or a drag that collapses in either direction, falls back to the click rectangle.
    // For example, a press at (16, 16) released at (16, 40) is zero wide, so it becomes the
    // preview rectangle at (16, 16).
    if (area.right == area.left || area.bottom == area.top) area = previewRect(pressPoint_);
    // previewRect returns an empty rectangle on dialog pages, and there the area stays empty.
    // Elsewhere, any area that is still empty gets the tool's default size.
    if (area.right == area.left || area.bottom == area.top) {
        const canvas::Size size = DefaultInsertSize(tool_, GridSize, DesignLastUsed().FontSize);
        if (page_->PageType != ptDialog)
            area = canvas::Rect::fromSize(area.left, area.top, size.width, size.height);
    }
    // BandType starts at 0 and is set only for the Band tool below.
    TrgInsertRequest request{tool_, 0, addInClass_};
    // An add-in class that is allowed only once per page, and is already present, is refused
    // before anything is inserted. The first %s in the localised message is replaced by the class
    // name.
    if (tool_ == DesignTool::AddIn && OnePerPageObjectPresent(*page_, addInClass_)) {
        std::string text = resources::RgLocale().LoadStr(resources::kStrOneObjectPerPage);
        if (const std::size_t at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, addInClass_);
        showError(text);
        return;
    }
    // Bands need a type, and nothing is inserted when none is allowed. With a ChooseBandType
    // handler the user picks, and an empty result cancels; without one, the first allowed type is
    // used.
    if (tool_ == DesignTool::Band) {
        const std::vector<std::uint16_t> allowed = AllowedBandTypes(Report, *page_);
        if (allowed.empty()) return;
        const std::optional<std::uint16_t> chosen =
            ChooseBandType ? ChooseBandType(allowed) : std::optional(allowed.front());
        if (!chosen) return;
        request.BandType = *chosen;
    }
    TrgView* view = nullptr;
    try {
        // On an EngineError, the engine's error flag and message are reset before the error is
        // shown, and the method returns without inserting.
        view = InsertObject(*page_, Report, request, area);
    } catch (const EngineError& error) {
        // An add-in class that is not registered (any more): nothing is inserted.
        Engine().ErrorOccurred = false;
        Engine().ErrorMessage.clear();
        showError(error.what());
        return;
    }
    // A null view means nothing was inserted, so no undo entry is made.
    if (view == nullptr) return;
    // A cross band whose width comes within 10 of the surface width is narrowed to 40. On a
    // surface 600 wide, a band 591 wide becomes 40 while one 590 wide stays.
    if (view->ObjectKind == kObjectKindBand && view->FrameTyp >= kBandCrossHeader &&
        view->FrameTyp <= kBandCrossFooter && view->Width > width() - 10)
        view->Width = 40;
    // Only objects on non-dialog pages may open their editor right after insertion.
    inserted(*view, page_->PageType != ptDialog);
}

// Uses the ShowError handler when one is set; otherwise it shows a Qt critical message box
// parented to the surface, with the localised error caption.
void TrgDesignSurface::showError(const std::string& text) {
    const std::string caption = resources::RgLocale().LoadStr(resources::kStrError);
    if (ShowError) ShowError(text, caption);
    else QMessageBox::critical(this, QString::fromStdString(caption), QString::fromStdString(text));
}

void TrgDesignSurface::finishLine() {
    const canvas::Point step =
        GridStep({pointer_.x - pressPoint_.x, pointer_.y - pressPoint_.y}, GridSize, GridAlign);
    // The end point is the press point plus the GridStep of the drag vector. A line never opens an
    // editor afterwards.
    const canvas::Point end{pressPoint_.x + step.x, pressPoint_.y + step.y};
    if (TrgView* line = InsertLine(*page_, pressPoint_, end)) inserted(*line, false);
}

// The new view becomes the only selection before the undo entry is taken, because the entry is
// built from the selection. The window is notified next, and the tool returns to Select unless it
// was set sticky.
void TrgDesignSurface::inserted(TrgView& view, bool mayEdit) {
    selection_->SelectOnly(view);
    history_.AddUndoAction(UndoAction::Insert, *selection_, pageIndex_);
    update();
    modified();
    selectionChanged();
    if (mayEdit && EditAfterInsert) EditObject();
    if (!sticky_) SetTool(DesignTool::Select);
}

// Inserts the requested fields on a non-dialog page. Text is measured with the surface's font, and
// display widths come from the report dictionary, or 0 without a report. Every view made is added
// to the selection and recorded as one undo entry; if nothing is made, there is no undo entry and
// no notification.
void TrgDesignSurface::InsertDBFields(const TrgInsertFieldsRequest& request) {
    if (page_ == nullptr || page_->PageType == ptDialog) return;
    forgetObjects();
    TrgFieldMeasures measures;
    measures.GridSize = GridSize;
    const QFontMetrics metrics(font());
    // metrics is captured by reference and lives only until this method returns.
    measures.TextWidth = [&](const std::string& text) {
        return metrics.horizontalAdvance(QString::fromStdString(text));
    };
    measures.DisplayWidth = [this](const std::string& dataset, const std::string& field) {
        return Report != nullptr ? Report->Dictionary.GetFieldDisplayWidth(dataset, field) : 0;
    };
    const std::vector<TrgView*> made = orvane::InsertDBFields(*page_, Report, request, measures);
    if (made.empty()) return;
    for (TrgView* view : made) selection_->Select(*view, true);
    history_.AddUndoAction(UndoAction::Insert, *selection_, pageIndex_);
    update();
    modified();
    selectionChanged();
}

// The rectangle is snapped down to the grid and then moved 4 up and left. With GridSize 8, a drop
// at (21, 37) gives a Text-sized rectangle starting at (12, 28).
canvas::Rect TrgDesignSurface::fieldDropRect(QPoint at) const {
    const canvas::Point corner = onGrid({at.x(), at.y()});
    const canvas::Size size =
        DefaultInsertSize(DesignTool::Text, GridSize, DesignLastUsed().FontSize);
    return canvas::Rect::fromSize(corner.x - 4, corner.y - 4, size.width, size.height);
}

// Inserts a Text object whose memo is the reference in square brackets, so Customers.Name becomes
// [Customers.Name]. No editor opens afterwards.
void TrgDesignSurface::DropField(const std::string& reference, QPoint at) {
    if (page_ == nullptr || page_->PageType == ptDialog) return;
    forgetObjects();
    TrgView* view = InsertObject(*page_, Report, {DesignTool::Text, 0, {}}, fieldDropRect(at));
    if (view == nullptr) return;
    view->Memo = {"[" + reference + "]"};
    inserted(*view, false);
}

namespace {

// Returns the field reference carried by a drag as the bytes of the designer's field MIME format.
// It returns nothing when the data is missing, lacks that format or is empty.
std::optional<std::string> droppedField(const QMimeData* data) {
    const QString type = QString::fromLatin1(kDesignFieldMimeType.data(),
                                             static_cast<qsizetype>(kDesignFieldMimeType.size()));
    if (data == nullptr || !data->hasFormat(type)) return std::nullopt;
    const QByteArray bytes = data->data(type);
    if (bytes.isEmpty()) return std::nullopt;
    return bytes.toStdString();
}

}  // namespace

// Accepts only a field drag over a non-dialog page; any other drag is left unaccepted.
void TrgDesignSurface::dragEnterEvent(QDragEnterEvent* event) {
    if (page_ != nullptr && page_->PageType != ptDialog && droppedField(event->mimeData()))
        event->acceptProposedAction();
}

void TrgDesignSurface::dragMoveEvent(QDragMoveEvent* event) {
    if (page_ == nullptr || !droppedField(event->mimeData())) return;
    // fieldDrop_ is kept at the rectangle the drop would create, so it can be painted.
    fieldDrop_ = fieldDropRect(event->position().toPoint());
    event->acceptProposedAction();
    update();
}

void TrgDesignSurface::dragLeaveEvent(QDragLeaveEvent*) {
    fieldDrop_.reset();
    update();
}

void TrgDesignSurface::dropEvent(QDropEvent* event) {
    // The outline is cleared before the data is checked, so it never outlives the drop. DropField
    // then applies the page checks.
    fieldDrop_.reset();
    const std::optional<std::string> reference = droppedField(event->mimeData());
    if (!reference) return;
    event->acceptProposedAction();
    DropField(*reference, event->position().toPoint());
}

}  // namespace orvane
