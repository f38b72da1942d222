// DesignProperties.cpp: the property tool bars' commands and the state they show.
#include "designer/DesignProperties.h"

#include "designer/DesignInsertion.h"
#include "designer/DesignSelection.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgView.h"

#include <cmath>

namespace orvane {
namespace {

constexpr std::uint16_t kAllFrameLines = kFrameTop | kFrameLeft | kFrameBottom | kFrameRight;
constexpr std::int32_t kHorizontalAlignBits = 3;
constexpr std::int32_t kVerticalAlignBits = kAlignVerticalCenter | kAlignBottom;

// Bands are left out, along with objects restricted against modifying. So every command below
// skips them silently, and a selection made only of such objects changes nothing.
bool mayModify(const TrgView& view) {
    return (view.Restrictions & kRestrictModify) == 0 && view.ObjectKind != kObjectKindBand;
}

// Calls `change` for every selected object the tool bars may change.
template <typename Change>
void forEachChangeable(const TrgDesignSelection& selection, Change change) {
    // Objects() yields the selection in page order, so objects change front to back in the page's
    // stacking order.
    for (TrgView* view : selection.Objects())
        if (mayModify(*view)) change(*view);
}

// Calls `change` for every selected text object the tool bars may change.
template <typename Change>
void forEachText(const TrgDesignSelection& selection, Change change) {
    // The dynamic_cast keeps only text objects. Lines, pictures and other kinds in a mixed
    // selection are passed over without error.
    forEachChangeable(selection, [&](TrgView& view) {
        if (auto* memo = dynamic_cast<TrgMemoView*>(&view)) change(*memo);
    });
}

// The cast is needed because `value | bits` and `~bits` are computed as int for 16-bit types.
// Example: value 5, bits 4, on false gives 5 & ~4 = 1.
template <typename Bits>
Bits withBits(Bits value, Bits bits, bool on) {
    return static_cast<Bits>(on ? value | bits : value & ~bits);
}

// Only the four side bits change; any other bits of FrameTyp are kept. Example: FrameTyp with one
// side set and on true ends with all four sides set.
void setFrameLines(const TrgDesignSelection& selection, bool on) {
    forEachChangeable(selection, [&](TrgView& view) {
        view.FrameTyp = withBits(view.FrameTyp, kAllFrameLines, on);
    });
    // The last-used frame lines are set even when no selected object could be changed.
    DesignLastUsed().FrameTyp = on ? kAllFrameLines : 0;
}

}  // namespace

bool ValidFontName(const std::string& name) { return !name.empty(); }
bool ValidFontSize(std::int32_t size) { return size >= 1; }
bool ValidFrameWidth(float width) { return std::isfinite(width) && width >= 0; }
// Styles above psDouble are refused. The unsigned type already rules out negatives.
bool ValidFrameStyle(std::uint16_t style) { return style <= psDouble; }

void SetFrameLine(const TrgDesignSelection& selection, std::uint16_t side, bool on) {
    // Masking keeps a stray non-side bit in `side` from touching FrameTyp. A `side` of 0 changes
    // nothing. Unlike the all/none buttons, this one leaves the last-used frame lines alone.
    side &= kAllFrameLines;
    forEachChangeable(selection,
                      [&](TrgView& view) { view.FrameTyp = withBits(view.FrameTyp, side, on); });
}

void SetAllFrameLines(const TrgDesignSelection& selection) { setFrameLines(selection, true); }
void SetNoFrame(const TrgDesignSelection& selection) { setFrameLines(selection, false); }

void SetFrameWidth(const TrgDesignSelection& selection, float width) {
    if (!ValidFrameWidth(width)) return;
    forEachChangeable(selection, [&](TrgView& view) {
        view.FrameWidth = width;
        // The last-used value is chosen per object. A selection holding a line and a box therefore
        // updates both LineWidth and FrameWidth. A selection with nothing changeable updates
        // neither.
        if (view.ObjectKind == kObjectKindLine) DesignLastUsed().LineWidth = width;
        else DesignLastUsed().FrameWidth = width;
    });
}

void SetFrameColor(const TrgDesignSelection& selection, std::uint32_t color) {
    forEachChangeable(selection, [&](TrgView& view) { view.FrameColor = color; });
    // The colour is not checked, and it becomes the last-used colour even if no object took it.
    DesignLastUsed().FrameColor = color;
}

void SetFrameStyle(const TrgDesignSelection& selection, std::uint16_t style) {
    if (!ValidFrameStyle(style)) return;
    // No last-used style is kept, so new objects are unaffected.
    forEachChangeable(selection, [&](TrgView& view) { view.FrameStyle = style; });
}

void SetFillColor(const TrgDesignSelection& selection, std::uint32_t color) {
    forEachChangeable(selection, [&](TrgView& view) { view.FillColor = color; });
    DesignLastUsed().FillColor = color;
}

void SetFontName(const TrgDesignSelection& selection, const std::string& name) {
    if (!ValidFontName(name)) return;
    forEachText(selection, [&](TrgMemoView& memo) { memo.Font.Name = name; });
    DesignLastUsed().FontName = name;
}

void SetFontSize(const TrgDesignSelection& selection, std::int32_t size) {
    if (!ValidFontSize(size)) return;
    forEachText(selection, [&](TrgMemoView& memo) { memo.Font.Size = size; });
    DesignLastUsed().FontSize = size;
}

void SetFontColor(const TrgDesignSelection& selection, std::uint32_t color) {
    forEachText(selection, [&](TrgMemoView& memo) { memo.Font.Color = color; });
    DesignLastUsed().FontColor = color;
}

void SetFontStyleBit(const TrgDesignSelection& selection, std::uint16_t styleBit, bool on) {
    // Bits outside the four font style bits are dropped. fsStrikeOut is accepted here although the
    // header names only three buttons.
    styleBit &= fsItalic | fsBold | fsUnderline | fsStrikeOut;
    forEachText(selection, [&](TrgMemoView& memo) {
        memo.Font.Style = withBits(memo.Font.Style, styleBit, on);
    });
    // The last-used style is changed bit by bit, so its other style bits survive.
    DesignLastUsed().FontStyle = withBits(DesignLastUsed().FontStyle, styleBit, on);
}

void SetHorizontalAlignment(const TrgDesignSelection& selection, DesignHorizontalAlign align) {
    const auto bits = static_cast<std::int32_t>(align);
    const auto aligned = [bits](std::int32_t alignment) {
        // Example: Alignment 2 (Center) plus the rotated bit, set to Right (1), gives (x & ~3) |
        // 1. The rotated and vertical bits are kept.
        return (alignment & ~kHorizontalAlignBits) | bits;
    };
    forEachText(selection, [&](TrgMemoView& memo) { memo.Alignment = aligned(memo.Alignment); });
    // "Width align" changes the objects but not the last-used alignment, so new objects never
    // start width-aligned.
    if (align != DesignHorizontalAlign::Width)
        DesignLastUsed().Alignment = aligned(DesignLastUsed().Alignment);
}

void SetRotated(const TrgDesignSelection& selection, bool rotated) {
    forEachText(selection, [&](TrgMemoView& memo) {
        // SetRotated keeps no last-used value.
        memo.Alignment = withBits(memo.Alignment, kAlignRotated, rotated);
    });
}

void SetVerticalAlignment(const TrgDesignSelection& selection, DesignVerticalAlign align) {
    const auto bits = static_cast<std::int32_t>(align);
    forEachText(selection, [&](TrgMemoView& memo) {
        // Top is 0, so choosing it only clears the vertical bits.
        memo.Alignment = (memo.Alignment & ~kVerticalAlignBits) | bits;
    });
}

TrgMemoView* FontDialogObject(const TrgDesignSelection& selection) {
    const std::vector<TrgView*> selected = selection.Objects();
    // The search runs from the end, so the text object last in page order is used. If that object
    // has "Don't edit contents", nullptr is returned rather than falling back to an earlier text
    // object.
    for (auto view = selected.rbegin(); view != selected.rend(); ++view) {
        if (auto* memo = dynamic_cast<TrgMemoView*>(*view))
            return (memo->Restrictions & kRestrictContentsEdit) != 0 ? nullptr : memo;
    }
    return nullptr;
}

void SetChangedFontAttributes(const TrgDesignSelection& selection, const TrgFont& preset,
                              const TrgFont& chosen) {
    if (!ValidFontName(chosen.Name) || !ValidFontSize(chosen.Size)) return;
    // Compared once, before any object changes: `preset` is usually an object's own font.
    const TrgFont font = chosen;
    // These flags are fixed before the loop. An object whose font is `preset` therefore still gets
    // every changed attribute after it has taken the first one.
    const bool name = font.Name != preset.Name;
    const bool size = font.Size != preset.Size;
    const bool color = font.Color != preset.Color;
    const bool style = font.Style != preset.Style;
    const bool charset = font.Charset != preset.Charset;
    forEachText(selection, [&](TrgMemoView& memo) {
        if (name) memo.Font.Name = font.Name;
        if (size) memo.Font.Size = font.Size;
        if (color) memo.Font.Color = font.Color;
        if (style) memo.Font.Style = font.Style;
        if (charset) memo.Font.Charset = font.Charset;
    });
    // Of the attributes the dialog changes, only the character set is remembered for new objects.
    if (charset) DesignLastUsed().FontCharset = font.Charset;
}

void SetHighlight(const TrgDesignSelection& selection, const TrgHighlight& highlight,
                  const std::string& condition) {
    forEachText(selection, [&](TrgMemoView& memo) {
        // Both the highlight and its condition are overwritten, even when `condition` is empty.
        memo.Highlight = highlight;
        memo.HighlightCondition = condition;
    });
}

TrgPropertyToolBarState ToolBarState(const TrgDesignSelection& selection) {
    TrgPropertyToolBarState state;
    const std::vector<TrgView*> selected = selection.Objects();
    const bool dialogPage = selection.Page().PageType == ptDialog;
    // With several objects selected, the text controls are enabled even if none of them is a text
    // object. FontColor, FrameColor, FillColor and Alignment stay empty, so their boxes keep what
    // they showed.
    if (selected.size() > 1) {
        state.FrameControlsEnabled = !dialogPage;
        state.TextControlsEnabled = true;
        state.FrameLines = 0;
        state.FrameWidth = 1.0f;
        state.FontName = std::string();
        state.FontSize = 0;
        state.FontStyle = 0;
        return state;
    }
    // No selection or a single band returns the defaults: both control groups disabled and every
    // part empty.
    if (selected.empty() || selected.front()->ObjectKind == kObjectKindBand) return state;
    const TrgView& view = *selected.front();
    state.FrameControlsEnabled = !dialogPage;
    // Only the side bits reach the buttons; other FrameTyp bits are masked off.
    state.FrameLines = static_cast<std::uint16_t>(view.FrameTyp & kAllFrameLines);
    state.FrameWidth = view.FrameWidth;
    state.FrameColor = view.FrameColor;
    state.FillColor = view.FillColor;
    if (const auto* memo = dynamic_cast<const TrgMemoView*>(&view)) {
        state.TextControlsEnabled = true;
        state.FontName = memo->Font.Name;
        state.FontSize = memo->Font.Size;
        state.FontStyle = memo->Font.Style;
        state.FontColor = memo->Font.Color;
        state.Alignment = memo->Alignment;
    }
    return state;
}

}  // namespace orvane
