// EngineErrors.cpp: the platform's list and integer conversion errors with their exact message
// texts.
#include "engine/expr/EngineErrors.h"

namespace orvane {

namespace {

// Longer texts are cut in the message: no number anyone writes is longer.
constexpr std::size_t kMaxQuotedTextLength = 400;

}  // namespace

EConvertError EConvertError::invalidInteger(std::string_view text) {
    return EConvertError("'" + std::string(text.substr(0, kMaxQuotedTextLength)) +
                         "' is not a valid integer value");
}

EListError EListError::indexOutOfBounds(long long index) {
    return EListError("List index out of bounds (" + std::to_string(index) + ")");
}

EListError EListError::capacityOutOfBounds(long long count) {
    return EListError("List capacity out of bounds (" + std::to_string(count) + ")");
}

EListError EListError::sortedListOperation() {
    return EListError("Operation not allowed on sorted list");
}

}  // namespace orvane
