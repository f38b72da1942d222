// RtfReader.h: reads an RTF text into Qt's text document model, where the rich text object
// lays it out and draws it.
//
// What is read: fonts and sizes, bold, italic, underline, strike-through, super- and subscript,
// text and background colours; paragraph alignment, indents, spacing before and after, line
// spacing; bullets and numbering (old-style \pn paragraphs and \ls lists) as QTextList; tables
// as QTextTable (a table inside a cell becomes paragraphs of that cell); \uN with its \ucN
// fallback, and \'hh bytes and 8-bit text in the code page of the font's \fcharsetN or of the
// document's \ansicpgN. Style sheets, document information, headers and footers, footnotes,
// pictures, objects and every \* group the reader does not know are skipped; unknown control
// words are ignored. Lengths convert as RtfUnits.h says.
//
// RTF comes from files and database fields: the reader is bounded (RtfLimits.h) and throws
// RtfError for text that is not RTF or breaks a limit. Damage it can live with gives the
// document it makes sense of: braces left open at the end are taken as closed, text after the
// closing brace is ignored, a truncated \'h is dropped.
#pragma once

#include <memory>
#include <string_view>

class QTextDocument;

namespace orvane::richtext {

// True when the bytes start as RTF does ("{\rtf", after any white space).
bool looksLikeRtf(std::string_view bytes);

// A new document holding the RTF text. Throws RtfError.
std::unique_ptr<QTextDocument> readRtf(std::string_view rtf);

// Replaces the content of `document` with the RTF text; on RtfError the document is left
// unchanged.
void readRtfInto(std::string_view rtf, QTextDocument& document);

}  // namespace orvane::richtext
