// RtfWriter.h: writes a Qt text document as RTF, the form in which the rich text object stores
// its text.
//
// Written: what the reader (RtfReader.h) reads, so that the reader gives back the same document:
// fonts and sizes, bold, italic, underline, strike-through, super- and subscript, text and
// background colours, paragraph alignment, indents, spacing and line spacing, lists (as \ls
// lists with their list table) and tables (cells joined by spans are written as separate cells,
// the spanned ones empty; a table inside a cell is written as paragraphs of that cell). Pictures
// and other objects in the text are left out.
//
// The output is ASCII: characters of code page 1252 as \'hh, every other one as \uN followed by
// a '?' for readers without Unicode.
#pragma once

#include <string>

class QTextDocument;

namespace orvane::richtext {

std::string writeRtf(const QTextDocument& document);

}  // namespace orvane::richtext
