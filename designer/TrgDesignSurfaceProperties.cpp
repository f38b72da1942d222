// TrgDesignSurfaceProperties.cpp: the surface's property tool bar commands, each one recorded
// change entry.
#include "designer/TrgDesignSurface.h"

namespace orvane {

// Turns each tool bar property command into one undoable change of the current selection. Each
// setter first validates its value where a Valid check exists, then passes a lambda to
// applyProperty. applyProperty does nothing without a page or with an empty selection after
// pruning; otherwise it records the change, runs the lambda, then repaints and reports the
// modification. The free functions of the same names make the actual change on the selection.
// FontDialogObject and ToolBarState only read the selection, and return empty results without a
// page.
void TrgDesignSurface::applyProperty(const std::function<void(const TrgDesignSelection&)>& apply) {
    if (page_ == nullptr) return;
    selection_->Prune();
    if (selection_->Count() == 0) return;
    // The change is recorded before apply runs, so the record sees the selection unchanged.
    recordChange();
    apply(*selection_);
    update();
    modified();
}

void TrgDesignSurface::SetFrameLine(std::uint16_t side, bool on) {
    applyProperty([&](const TrgDesignSelection& s) { orvane::SetFrameLine(s, side, on); });
}

void TrgDesignSurface::SetAllFrameLines() {
    applyProperty([](const TrgDesignSelection& s) { orvane::SetAllFrameLines(s); });
    // SetAllFrameLines and SetNoFrame also ask the window to refresh its tool bars; the other
    // setters do not.
    if (OnToolBarsChanged) OnToolBarsChanged();
}

void TrgDesignSurface::SetNoFrame() {
    applyProperty([](const TrgDesignSelection& s) { orvane::SetNoFrame(s); });
    if (OnToolBarsChanged) OnToolBarsChanged();
}

void TrgDesignSurface::SetFrameWidth(float width) {
    // An invalid width returns before applyProperty, so no change is recorded.
    if (!ValidFrameWidth(width)) return;
    applyProperty([&](const TrgDesignSelection& s) { orvane::SetFrameWidth(s, width); });
}

void TrgDesignSurface::SetFrameColor(std::uint32_t color) {
    applyProperty([&](const TrgDesignSelection& s) { orvane::SetFrameColor(s, color); });
}

void TrgDesignSurface::SetFrameStyle(std::uint16_t style) {
    if (!ValidFrameStyle(style)) return;
    applyProperty([&](const TrgDesignSelection& s) { orvane::SetFrameStyle(s, style); });
}

void TrgDesignSurface::SetFillColor(std::uint32_t color) {
    applyProperty([&](const TrgDesignSelection& s) { orvane::SetFillColor(s, color); });
}

void TrgDesignSurface::SetFontName(const std::string& name) {
    if (!ValidFontName(name)) return;
    applyProperty([&](const TrgDesignSelection& s) { orvane::SetFontName(s, name); });
}

void TrgDesignSurface::SetFontSize(std::int32_t size) {
    if (!ValidFontSize(size)) return;
    applyProperty([&](const TrgDesignSelection& s) { orvane::SetFontSize(s, size); });
}

void TrgDesignSurface::SetFontColor(std::uint32_t color) {
    applyProperty([&](const TrgDesignSelection& s) { orvane::SetFontColor(s, color); });
}

void TrgDesignSurface::SetFontStyleBit(std::uint16_t styleBit, bool on) {
    applyProperty([&](const TrgDesignSelection& s) { orvane::SetFontStyleBit(s, styleBit, on); });
}

void TrgDesignSurface::SetHorizontalAlignment(DesignHorizontalAlign align) {
    applyProperty([&](const TrgDesignSelection& s) { orvane::SetHorizontalAlignment(s, align); });
}

void TrgDesignSurface::SetRotated(bool rotated) {
    applyProperty([&](const TrgDesignSelection& s) { orvane::SetRotated(s, rotated); });
}

void TrgDesignSurface::SetVerticalAlignment(DesignVerticalAlign align) {
    applyProperty([&](const TrgDesignSelection& s) { orvane::SetVerticalAlignment(s, align); });
}

TrgMemoView* TrgDesignSurface::FontDialogObject() const {
    if (page_ == nullptr) return nullptr;
    return orvane::FontDialogObject(*selection_);
}

void TrgDesignSurface::SetChangedFontAttributes(const TrgFont& preset, const TrgFont& chosen) {
    // Rejects the whole change if either the chosen font name or the chosen size is invalid.
    if (!ValidFontName(chosen.Name) || !ValidFontSize(chosen.Size)) return;
    applyProperty(
        [&](const TrgDesignSelection& s) { orvane::SetChangedFontAttributes(s, preset, chosen); });
}

void TrgDesignSurface::SetHighlight(const TrgHighlight& highlight, const std::string& condition) {
    applyProperty(
        [&](const TrgDesignSelection& s) { orvane::SetHighlight(s, highlight, condition); });
}

TrgPropertyToolBarState TrgDesignSurface::ToolBarState() const {
    if (page_ == nullptr) return {};
    return orvane::ToolBarState(*selection_);
}

}  // namespace orvane
