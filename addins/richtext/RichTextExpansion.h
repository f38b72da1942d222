// RichTextExpansion.h: the bracketed expressions of a formatted document replaced by their
// values, as a text object's lines are: each "[" finds its "]" by the same scan
// (BracketExpansion.h), the text between is substituted (SubstituteExpression, with the
// engine's current object), and the whole bracketed text, brackets included, is replaced by
// the result in the character format of its "[", so the surrounding formatting stays.
// Inserted text is not scanned again. Evaluation errors pass on.
#pragma once

class QTextDocument;

namespace orvane {

void ExpandDocumentBrackets(QTextDocument& document);

}  // namespace orvane
