// RtfError.h: the exception the RTF reader throws when its input is not RTF or breaks one of
// the reader's limits (RtfLimits.h), with the kind of fault so that callers and tests can tell
// them apart.
//
// what() is "RTF text is not valid: " followed by what exactly was wrong ("groups nest deeper
// than 256 levels"); reason() is the part after the colon. Damage the reader can live with
// (braces left open at the end, unknown control words, a truncated escape) gives a document,
// not an error.
#pragma once

#include <stdexcept>
#include <string>

namespace orvane::richtext {

enum class RtfFault {
    NotRtf,          // the text does not start with "{\rtf"
    TooLarge,        // more bytes than the reader accepts
    TooDeep,         // groups nested deeper than the reader follows
    TooManyEntries,  // a font, colour or list table with more entries than the reader keeps
    TooManyBlocks,   // more paragraphs, text runs or table cells than the reader builds
};

class RtfError : public std::runtime_error {
public:
    RtfError(RtfFault fault, std::string reason);

    RtfFault fault() const noexcept { return fault_; }
    const std::string& reason() const noexcept { return reason_; }

private:
    RtfFault fault_;
    std::string reason_;
};

}  // namespace orvane::richtext
