// TrgViewClass.cpp: class references: ancestry and the virtual constructor.
#include "engine/core/model/TrgViewClass.h"

#include "engine/core/model/TrgView.h"
#include "engine/expr/EngineErrors.h"

#include <string>

namespace orvane {

bool TrgViewClass::InheritsFrom(const TrgViewClass& other) const noexcept {
    // The walk starts at this class itself, so every class inherits from itself; identity is the
    // descriptor's address, not its name.
    for (const TrgViewClass* c = this; c != nullptr; c = c->parent_) {
        if (c == &other) return true;
    }
    return false;
}

std::unique_ptr<TrgView> TrgViewClass::Create() const {
    // A null constructor marks an abstract class; the error message names it.
    if (create_ == nullptr) {
        throw EngineError("Cannot create an object of the abstract class " +
                          std::string(className_));
    }
    return create_();
}

}  // namespace orvane
