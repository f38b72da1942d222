// EngineErrorsTest.cpp: the engine's errors are caught as one family and carry the platform's
// names and list texts.
#include "engine/expr/EngineErrors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace orvane {
namespace {

// Each error class is caught through the EngineError base. Its className gives the class's own
// name, and its message passes through unchanged.
TEST(EngineErrorsTest, EveryErrorIsAnEngineErrorWithItsNameAndMessage) {
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[] { throw EParserError("m"); }, "EParserError"},
        {[] { throw EConvertError("m"); }, "EConvertError"},
        {[] { throw EListError("m"); }, "EListError"},
        {[] { throw EStreamError("m"); }, "EStreamError"},
        {[] { throw EClassNotFound("m"); }, "EClassNotFound"},
        {[] { throw EVariantError("m"); }, "EVariantError"},
        {[] { throw EZeroDivide("m"); }, "EZeroDivide"},
    };
    for (const auto& [raise, name] : cases) {
        try {
            raise();
            // This is reached only if the lambda returns without throwing.
            ADD_FAILURE() << name << " not thrown";
        } catch (const EngineError& error) {
            EXPECT_EQ(error.className(), name);
            EXPECT_STREQ(error.what(), "m");
        }
    }
}

// The factories build the platform's list texts with the index put in as given, a negative index
// included.
TEST(EngineErrorsTest, ListErrorsCarryThePlatformTexts) {
    EXPECT_STREQ(EListError::indexOutOfBounds(5).what(), "List index out of bounds (5)");
    EXPECT_STREQ(EListError::indexOutOfBounds(-1).what(), "List index out of bounds (-1)");
    EXPECT_STREQ(EListError::capacityOutOfBounds(7).what(), "List capacity out of bounds (7)");
    EXPECT_STREQ(EListError::sortedListOperation().what(), "Operation not allowed on sorted list");
}

}  // namespace
}  // namespace orvane
