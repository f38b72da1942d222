// RtfReader.cpp: the checks before parsing, then the parser and the document builder.
#include "platform/richtext/RtfReader.h"

#include "platform/richtext/RtfDocumentBuilder_p.h"
#include "platform/richtext/RtfError.h"
#include "platform/richtext/RtfLimits.h"
#include "platform/richtext/RtfParser_p.h"

#include <QTextDocument>

#include <string>

namespace orvane::richtext {

namespace {

// Returns the view from the first byte that is not a space, tab, CR or LF. An empty or all-white
// input gives an empty view, which then fails the "{\rtf" test.
std::string_view withoutLeadingSpace(std::string_view bytes) {
    const std::size_t start = bytes.find_first_not_of(" \t\r\n");
    return start == std::string_view::npos ? std::string_view{} : bytes.substr(start);
}

// The size check runs before the prefix check, so an oversized text is reported as TooLarge even
// when it is not RTF. The limit counts leading white space too.
RtfContent parseChecked(std::string_view rtf) {
    if (rtf.size() > kMaxRtfBytes)
        throw RtfError(RtfFault::TooLarge,
                       "the text is longer than " + std::to_string(kMaxRtfBytes) + " bytes");
    if (!looksLikeRtf(rtf)) throw RtfError(RtfFault::NotRtf, "the text does not start with {\\rtf");
    // Leading white space is stripped here because parseRtf requires its text to start with
    // "{\rtf".
    return parseRtf(withoutLeadingSpace(rtf));
}

}  // namespace

bool looksLikeRtf(std::string_view bytes) {
    return withoutLeadingSpace(bytes).starts_with("{\\rtf");
}

std::unique_ptr<QTextDocument> readRtf(std::string_view rtf) {
    const RtfContent content = parseChecked(rtf);
    auto document = std::make_unique<QTextDocument>();
    buildDocument(content, *document);
    return document;
}

void readRtfInto(std::string_view rtf, QTextDocument& document) {
    // Parsing finishes, and may throw, before buildDocument is called, so an RtfError leaves the
    // document untouched.
    buildDocument(parseChecked(rtf), document);
}

}  // namespace orvane::richtext
