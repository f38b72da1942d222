// GuiTestSupport.h: small helpers shared by the tests of platform/gui: setting environment
// variables and the forced-widgets switch for one test and putting them back afterwards.
#pragma once

#include "platform/gui/Application.h"
#include "tests/support/ScopedEnvironment.h"

namespace orvane::gui::testing {

// Sets (or, with std::nullopt, removes) one environment variable until the end of the scope.
using orvane::testing::ScopedEnvironment;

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

}  // namespace orvane::gui::testing
