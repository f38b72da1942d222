// The table of HRESULT names and system texts: a known code has its name and, where the
// system has one, its text; an unknown code has neither.
#include "platform/com/HResultText.h"

#include <gtest/gtest.h>

namespace orvane::com {
namespace {

TEST(HResultText, KnownCodesHaveTheirNameAndSystemText) {
    struct Case {
        HRESULT code;
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {E_UNEXPECTED, "E_UNEXPECTED", "Catastrophic failure"},
        {E_INVALIDARG, "E_INVALIDARG", "The parameter is incorrect."},
        {REGDB_E_CLASSNOTREG, "REGDB_E_CLASSNOTREG", "Class not registered"},
        {TYPE_E_ELEMENTNOTFOUND, "TYPE_E_ELEMENTNOTFOUND", "Element not found."},
        {S_OK, "S_OK", ""},
        {SELFREG_E_TYPELIB, "SELFREG_E_TYPELIB", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hresultName(c.code), c.name);
        EXPECT_EQ(hresultMessage(c.code), c.message);
    }
}

TEST(HResultText, UnknownCodeHasNeitherNameNorText) {
    const HRESULT unknown = static_cast<HRESULT>(0x8004ABCD);
    EXPECT_TRUE(hresultName(unknown).empty());
    EXPECT_TRUE(hresultMessage(unknown).empty());
}

}  // namespace
}  // namespace orvane::com
