// ScopedEnvironment.h: one environment variable set, removed or only remembered for a scope,
// and put back as it was at the end of it.
#pragma once

#include <optional>
#include <string>

namespace orvane::testing {

class ScopedEnvironment {
public:
    // Sets `name` to `value`, or removes it when `value` is empty.
    ScopedEnvironment(std::string name, const std::optional<std::string>& value);
    // Sets `name` to `value`, or removes it when `value` is null.
    ScopedEnvironment(std::string name, const char* value);
    // Leaves `name` as it is and only puts it back at the end, for a test that changes it.
    explicit ScopedEnvironment(std::string name);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

// Sets or (with nullopt) removes an environment variable, without restoring it.
void setEnvironment(const std::string& name, const std::optional<std::string>& value);

}  // namespace orvane::testing
