// ScopedEnvironment.cpp: setenv/unsetenv with the previous value kept for the destructor.
#include "tests/support/ScopedEnvironment.h"

#include <cstdlib>

namespace orvane::testing {

// With an empty optional the variable is removed rather than set to an empty string, and the
// overwrite flag 1 replaces any value already there, which the destructor's restore relies on.
void setEnvironment(const std::string& name, const std::optional<std::string>& value) {
    if (value) ::setenv(name.c_str(), value->c_str(), 1);
    else ::unsetenv(name.c_str());
}

ScopedEnvironment::ScopedEnvironment(std::string name) : name_(std::move(name)) {
    // A null result leaves previous_ empty, so the destructor removes the variable again; the text
    // is copied at once because a later setenv may reuse getenv's storage.
    if (const char* old = std::getenv(name_.c_str())) previous_ = old;
}

ScopedEnvironment::ScopedEnvironment(std::string name, const std::optional<std::string>& value)
    : ScopedEnvironment(std::move(name)) {
    setEnvironment(name_, value);
}

ScopedEnvironment::ScopedEnvironment(std::string name, const char* value)
    : ScopedEnvironment(std::move(name), value ? std::optional<std::string>(value) : std::nullopt) {
}

ScopedEnvironment::~ScopedEnvironment() { setEnvironment(name_, previous_); }

}  // namespace orvane::testing
