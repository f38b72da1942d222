// CompoundFileError.cpp: the compound file reader's exception.
#include "platform/compound/CompoundFileError.h"

#include <utility>

namespace orvane::compound {

CompoundFileError::CompoundFileError(CompoundFault fault, std::string reason)
    : std::runtime_error("Compound file is not valid: " + reason),
      fault_(fault),
      reason_(std::move(reason)) {}

}  // namespace orvane::compound
