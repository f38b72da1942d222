// EngineErrors.cpp: the platform's list errors with their exact message texts.
#include "engine/expr/EngineErrors.h"

namespace orvane {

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
