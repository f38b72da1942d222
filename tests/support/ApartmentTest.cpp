// ApartmentTest.cpp: enter the apartment before a test, leave it clean afterwards.
#include "tests/support/ApartmentTest.h"

#include "platform/com/OrvaneAutomation.h"

namespace orvane::testing {

void ApartmentTest::SetUp() { ASSERT_EQ(CoInitialize(nullptr), S_OK); }

void ApartmentTest::TearDown() {
    SetErrorInfo(0, nullptr);
    CoUninitialize();
}

}  // namespace orvane::testing
