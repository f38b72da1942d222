// GlobalConstantsTableTest.cpp: the named constants, their values and kinds.
#include "engine/expr/GlobalConstantsTable.h"

#include "engine/expr/TrgVariables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

// One expected entry: the constant's name and the Value it must hold, built with the constructor
// for its kind (integer, byte, string or null).
struct ConstantCase {
    const char* name;
    Value value;
};

// Registers the whole table into a fresh sorted TrgVariables. It then checks the table entry by
// entry, then by total count, then through one system colour the case list does not cover.
TEST(GlobalConstantsTableTest, EveryConstantHasItsValueAndKind) {
    TrgVariables constants;
    constants.SetSorted(true);
    RegisterGlobalConstants(constants);
    // The cases cover all 17 plain colours and all 42 small constants, but only 3 of the 25 system
    // colours, so the total count below is what notices a missing or extra entry. Values with the
    // top bit set are written as casts from unsigned so that they become the negative 32-bit
    // integers expected.
    const std::vector<ConstantCase> cases = {
        {"clWhite", Value::integer(0xFFFFFF)},
        {"clBlack", Value::integer(0)},
        {"clMaroon", Value::integer(0x80)},
        {"clGreen", Value::integer(0x8000)},
        {"clOlive", Value::integer(0x8080)},
        {"clNavy", Value::integer(0x800000)},
        {"clPurple", Value::integer(0x800080)},
        {"clTeal", Value::integer(0x808000)},
        {"clGray", Value::integer(0x808080)},
        {"clSilver", Value::integer(0xC0C0C0)},
        {"clRed", Value::integer(0xFF)},
        {"clLime", Value::integer(0xFF00)},
        {"clYellow", Value::integer(0xFFFF)},
        {"clBlue", Value::integer(0xFF0000)},
        {"clFuchsia", Value::integer(0xFF00FF)},
        {"clAqua", Value::integer(0xFFFF00)},
        {"clTransparent", Value::integer(0x1FFFFFFF)},
        {"clScrollBar", Value::integer(INT32_MIN)},
        {"clBtnFace", Value::integer(static_cast<std::int32_t>(0x8000000Fu))},
        {"clInfoBk", Value::integer(static_cast<std::int32_t>(0x80000018u))},
        {"mrNone", Value::byte(0)},
        {"mrOk", Value::byte(1)},
        {"mrCancel", Value::byte(2)},
        {"mrYes", Value::byte(6)},
        {"mrNo", Value::byte(7)},
        {"CRLF", Value::string("\r\n")},
        {"Null", Value::null()},
        {"fsBold", Value::byte(2)},
        {"fsItalic", Value::byte(1)},
        {"fsUnderline", Value::byte(4)},
        {"fsStrikeOut", Value::byte(8)},
        {"rgftNone", Value::byte(0)},
        {"rgftRight", Value::byte(1)},
        {"rgftBottom", Value::byte(2)},
        {"rgftLeft", Value::byte(4)},
        {"rgftTop", Value::byte(8)},
        {"rgtaLeft", Value::byte(0)},
        {"rgtaRight", Value::byte(1)},
        {"rgtaCenter", Value::byte(2)},
        {"rgtaVertical", Value::byte(4)},
        {"rgtaMiddle", Value::byte(8)},
        {"rgtaDown", Value::byte(16)},
        {"baNone", Value::byte(0)},
        {"baLeft", Value::byte(1)},
        {"baRight", Value::byte(2)},
        {"baCenter", Value::byte(3)},
        {"baWidth", Value::byte(4)},
        {"baBottom", Value::byte(5)},
        {"baTop", Value::byte(6)},
        {"baRest", Value::byte(7)},
        {"psSolid", Value::byte(0)},
        {"psDash", Value::byte(1)},
        {"psDot", Value::byte(2)},
        {"psDashDot", Value::byte(3)},
        {"psDashDotDot", Value::byte(4)},
        {"psDouble", Value::byte(5)},
        {"mb_Ok", Value::byte(0)},
        {"mb_OkCancel", Value::byte(1)},
        {"mb_YesNo", Value::byte(4)},
        {"mb_YesNoCancel", Value::byte(3)},
        {"mb_IconError", Value::byte(16)},
        {"mb_IconQuestion", Value::byte(32)},
        {"mb_IconInformation", Value::byte(64)},
        {"mb_IconWarning", Value::byte(48)},
    };
    for (const ConstantCase& c : cases) {
        // ASSERT_NE ends the test at the first missing name, so a null result is never
        // dereferenced on the next line. The streamed name tells which constant failed.
        const Value* value = constants.Find(c.name);
        ASSERT_NE(value, nullptr) << c.name;
        // Compares the stored Value with the expected one built above, naming the constant on a
        // mismatch.
        EXPECT_EQ(*value, c.value) << c.name;
    }
    // 17 colours, 25 system colours, 42 small constants, CRLF and Null.
    EXPECT_EQ(constants.Count(), 17 + 25 + 42 + 2);
    // The system colours run 0x80000000 to 0x80000018 in the platform's index order.
    EXPECT_EQ(constants.GetVariable("cl3DDkShadow"),
              Value::integer(static_cast<std::int32_t>(0x80000015u)));
}

}  // namespace
}  // namespace orvane
