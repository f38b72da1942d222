// DesignProperties.h: the property tool bars' commands on the selection (frame lines, frame
// width, colour and style, fill colour, font name, size, style bits and colour, text
// alignment, and the results of the font and highlight dialogs they open), and the state the
// tool bars show for a selection.
//
// Every command changes each selected object that may be modified ("Don't modify" not set)
// and is no band; the font and alignment commands only text objects. Each also updates the
// last-used attribute new objects take (DesignInsertion.h) where the tool bar keeps one:
//
//     SetFrameWidth(selection, 2);        // lines: LineWidth, others: FrameWidth last used
//     SetFontStyleBit(selection, fsBold, true);
//     ToolBarState(selection).FontName;   // "" with several objects selected
//
// A value no object can take (an empty font name, a font size below 1, a negative or
// non-finite frame width, an unknown line style) changes nothing; the Valid* checks tell so
// beforehand.
//
// Not here: recording the change for undo (TrgDesignSurfaceProperties.cpp), the tool bar
// widgets, reading their boxes' texts and the dialogs themselves (the designer window).
#pragma once

#include "engine/core/model/TrgMemoView.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orvane {

class TrgDesignSelection;

// The horizontal alignment buttons "Left align", "Right align", "Center align", "Width align".
enum class DesignHorizontalAlign { Left = 0, Right = 1, Center = 2, Width = 3 };
// The vertical alignment buttons "Top align", "Vertical center", "Bottom align".
enum class DesignVerticalAlign { Top = 0, Center = 8, Bottom = 16 };

bool ValidFontName(const std::string& name);
bool ValidFontSize(std::int32_t size);
bool ValidFrameWidth(float width);
bool ValidFrameStyle(std::uint16_t style);

// --- Frame tool bar (every kind of object but bands) ---

// One frame line button: the `side` bit (kFrameTop, kFrameLeft, kFrameBottom, kFrameRight)
// of FrameTyp set or cleared.
void SetFrameLine(const TrgDesignSelection& selection, std::uint16_t side, bool on);
// "All frame lines" and "No frame": the four sides on or off; last-used frame lines 15 or 0.
void SetAllFrameLines(const TrgDesignSelection& selection);
void SetNoFrame(const TrgDesignSelection& selection);
// "Frame width": FrameWidth; the last-used line width when a line is selected, the last-used
// frame width when another object is.
void SetFrameWidth(const TrgDesignSelection& selection, float width);
// "Frame color": FrameColor and the last-used frame colour.
void SetFrameColor(const TrgDesignSelection& selection, std::uint32_t color);
// "Line style": FrameStyle (psSolid ... psDouble).
void SetFrameStyle(const TrgDesignSelection& selection, std::uint16_t style);
// "Background color": FillColor (kNoColor for no fill) and the last-used fill colour.
void SetFillColor(const TrgDesignSelection& selection, std::uint32_t color);

// --- Text tool bar (text objects only) ---

// "Font name", "Font size" and "Font color", each also the last-used one.
void SetFontName(const TrgDesignSelection& selection, const std::string& name);
void SetFontSize(const TrgDesignSelection& selection, std::int32_t size);
void SetFontColor(const TrgDesignSelection& selection, std::uint32_t color);
// "Bold", "Italic", "Underline": the style bit `styleBit` (fsBold, fsItalic, fsUnderline) set
// or cleared, in the last-used style too.
void SetFontStyleBit(const TrgDesignSelection& selection, std::uint16_t styleBit, bool on);
// The horizontal alignment buttons: Alignment bits 0-1; all but "Width align" also set the
// last-used alignment's.
void SetHorizontalAlignment(const TrgDesignSelection& selection, DesignHorizontalAlign align);
// "Normal text / 90 degrees": the rotated bit of Alignment.
void SetRotated(const TrgDesignSelection& selection, bool rotated);
// The vertical alignment buttons: Alignment bits 3-4.
void SetVerticalAlignment(const TrgDesignSelection& selection, DesignVerticalAlign align);

// --- The font dialog and the highlight dialog ---

// The text object the font dialog is preset from: the selected one last in Objects; nullptr
// when no text object is selected or that one has "Don't edit contents".
TrgMemoView* FontDialogObject(const TrgDesignSelection& selection);
// The font dialog's result `chosen` against the font it was preset with, `preset`: every
// attribute that differs (name, size, colour, style, character set) is given to each
// selected text object; a changed character set also becomes the last-used one.
void SetChangedFontAttributes(const TrgDesignSelection& selection, const TrgFont& preset,
                              const TrgFont& chosen);
// The highlight dialog's result: its font style, font colour, fill colour and condition
// given to each selected text object.
void SetHighlight(const TrgDesignSelection& selection, const TrgHighlight& highlight,
                  const std::string& condition);

// What the tool bars show. A part left empty keeps what the tool bar shows; an empty font
// name or a font size of 0 clears that box.
struct TrgPropertyToolBarState {
    // The frame and colour controls: one object that is no band, or several, on a report
    // page. The text controls: one text object, or several.
    bool FrameControlsEnabled = false;
    bool TextControlsEnabled = false;
    // The frame tool bar: one object that is no band, or several.
    std::optional<std::uint16_t> FrameLines;  // the frame line buttons down (kFrame* bits)
    std::optional<float> FrameWidth;
    std::optional<std::uint32_t> FrameColor;
    std::optional<std::uint32_t> FillColor;
    // The text tool bar: one text object, or several.
    std::optional<std::string> FontName;
    std::optional<std::int32_t> FontSize;
    std::optional<std::uint16_t> FontStyle;  // bold, italic and underline buttons down
    std::optional<std::uint32_t> FontColor;
    std::optional<std::int32_t> Alignment;  // the alignment buttons
};

// The single selected object's state: a text object's font, style, alignment and font
// colour, and any object's but a band's frame lines, width and colours. With several objects
// selected the frame line buttons, the font boxes and the style buttons are cleared and the
// frame width shows 1; the rest keep what they show. Nothing shown and no control enabled for
// no selection or one band.
TrgPropertyToolBarState ToolBarState(const TrgDesignSelection& selection);

}  // namespace orvane
