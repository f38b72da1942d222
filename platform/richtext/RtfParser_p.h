// RtfParser_p.h: turns the tokens of an RTF text into RtfContent: keeps the state of each group
// (destination, character format, \uc), the paragraph format, the font, colour and list
// tables, and collects table rows until the table ends. Throws RtfError when the text breaks a
// limit of RtfLimits.h.
#pragma once

#include "platform/richtext/RtfContent_p.h"

#include <string_view>

namespace orvane::richtext {

// The text must already be known to start with "{\rtf".
RtfContent parseRtf(std::string_view rtf);

}  // namespace orvane::richtext
