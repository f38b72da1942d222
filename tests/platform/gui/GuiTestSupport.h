// GuiTestSupport.h: small helpers shared by the tests of platform/gui: setting environment
// variables and the forced-widgets switch for one test and putting them back afterwards.
#pragma once

#include "platform/gui/Application.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace orvane::gui::testing {

// Sets (or, with std::nullopt, removes) one environment variable until the end of the scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::optional<std::string>& value) : name_(std::move(name))
    {
        if (const char* old = std::getenv(name_.c_str()))
            previous_ = old;
        apply(value);
    }
    ~ScopedEnvironment() { apply(previous_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void apply(const std::optional<std::string>& value)
    {
        if (value)
            ::setenv(name_.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }

    std::string name_;
    std::optional<std::string> previous_;
};

// Makes prompts use real widgets on the off-screen platform until the end of the scope.
class ScopedForceWidgets {
public:
    ScopedForceWidgets() : previous_(forceWidgets()) { setForceWidgets(true); }
    ~ScopedForceWidgets() { setForceWidgets(previous_); }
    ScopedForceWidgets(const ScopedForceWidgets&) = delete;
    ScopedForceWidgets& operator=(const ScopedForceWidgets&) = delete;

private:
    bool previous_;
};

} // namespace orvane::gui::testing
