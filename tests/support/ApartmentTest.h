// ApartmentTest.h: a test fixture that runs each test in its own single-threaded apartment and
// leaves no error information behind on the thread.
#pragma once

#include <gtest/gtest.h>

namespace orvane::testing {

class ApartmentTest : public ::testing::Test {
protected:
    // CoInitialize, which must answer S_OK (no apartment is left over from another test).
    void SetUp() override;
    // Clears the thread's error information and leaves the apartment.
    void TearDown() override;
};

}  // namespace orvane::testing
