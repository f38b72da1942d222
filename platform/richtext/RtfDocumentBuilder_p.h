// RtfDocumentBuilder_p.h: puts parsed RTF content into a Qt text document: paragraphs as
// blocks, runs as formatted text, list members joined into one QTextList per list and level,
// tables as QTextTable with their column widths.
#pragma once

#include "platform/richtext/RtfContent_p.h"

class QTextDocument;

namespace orvane::richtext {

// Replaces everything in `document` with `content`.
void buildDocument(const RtfContent& content, QTextDocument& document);

}  // namespace orvane::richtext
