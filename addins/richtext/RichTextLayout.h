// RichTextLayout.h: a formatted document laid out as report objects measure text (in pixels of
// a 96-dpi screen, the design units), the part of it that fits a height, and its drawing on
// any Canvas at any scale, text run by text run, so that it prints, previews and exports like
// the text of a text object (searchable in PDF, recorded in finished pages).
//
//     RichTextLayout layout(document, 300);        // laid out 300 pixels wide
//     layout.Height();                             // what it needs
//     layout.FitIn(120).Position;                  // the first position that does not fit
//     layout.Draw(canvas, {10, 10}, 2.0, 2.0);     // drawn twice as large
//
// The document is the caller's and must outlive the layout; laying out changes its text width
// and its layout device (a 96-dpi image), nothing else.
//
// Not here: reading and writing RTF (platform/richtext), expressions in the text
// (RichTextExpansion.h).
#pragma once

#include "platform/canvas/Canvas.h"

class QTextDocument;

namespace orvane {

class RichTextLayout {
public:
    RichTextLayout(QTextDocument& document, double width);

    // The height of the whole document, in pixels.
    double Height() const;

    // Where a part of `height` pixels from the document's start ends: the position of the first
    // character of the first line whose bottom lies below `height` (the document's end when
    // every line fits), and the top of that line (the height the part takes; the document's
    // height when every line fits). With `takeOneLine`, a first line taller than `height` is
    // taken all the same, so that the part is never empty.
    struct Fit {
        int Position = 0;
        double Top = 0;
    };
    Fit FitIn(double height, bool takeOneLine = false) const;
    // The position after the last character.
    int EndPosition() const;

    // Draws the text with its top-left corner at `origin` (device pixels), every length scaled
    // by `scaleX` and `scaleY`: backgrounds of runs, the runs themselves with their fonts and
    // colours, underlines and strike-outs through the fonts, and list markers.
    void Draw(canvas::Canvas& canvas, canvas::Point origin, double scaleX, double scaleY) const;

private:
    QTextDocument& document_;
};

}  // namespace orvane
