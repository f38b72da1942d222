// CleanEngineTest.h: a test fixture that gives each test a fresh engine context (no current
// report, an empty add-in registry, the object id counter at 0, the virtual printer at A4) and
// destroys it afterwards.
#pragma once

#include "engine/core/EngineContext.h"

#include <gtest/gtest.h>

namespace orvane::testing {

class CleanEngineTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEngine(); }
    void TearDown() override { FinalizeEngine(); }
};

}  // namespace orvane::testing
