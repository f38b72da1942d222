// RtfError.cpp: the RTF reader's exception.
#include "platform/richtext/RtfError.h"

#include <utility>

namespace orvane::richtext {

RtfError::RtfError(RtfFault fault, std::string reason)
    : std::runtime_error("RTF text is not valid: " + reason),
      fault_(fault),
      reason_(std::move(reason)) {}

}  // namespace orvane::richtext
