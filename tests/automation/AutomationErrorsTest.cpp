// oleCheck and oleCheckWithErrorInfo: success codes pass, failing codes become EOleSysError
// with the code, a message and the help context the failing call gave.
#include "automation/AutomationErrors.h"
#include "platform/com/ComPtr.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Sets the thread's error information to `description` and `helpContext`.
void setThreadError(const char16_t* description, DWORD helpContext) {
    com::ComPtr<ICreateErrorInfo> create;
    ASSERT_EQ(CreateErrorInfo(create.put()), S_OK);
    create->SetDescription(const_cast<LPOLESTR>(description));
    create->SetHelpContext(helpContext);
    com::ComPtr<IErrorInfo> info;
    ASSERT_EQ(create.queryInterface(IID_IErrorInfo, info), S_OK);
    SetErrorInfo(0, info.get());
}

TEST(AutomationErrors, FailingCodesBecomeOleSystemErrors) {
    EXPECT_EQ(oleCheck(S_OK), S_OK);
    EXPECT_EQ(oleCheck(S_FALSE), S_FALSE);
    const struct {
        HRESULT code;
        const char* message;
    } cases[] = {
        {E_POINTER, "Invalid pointer"},
        {E_OUTOFMEMORY, "Not enough storage is available to complete this operation."},
        {DISP_E_BADINDEX, "Invalid index."},
        {static_cast<HRESULT>(0x8004ABCD), "OLE error 8004ABCD"},
    };
    for (const auto& c : cases) {
        try {
            oleCheck(c.code);
            ADD_FAILURE() << "no exception for " << std::hex << c.code;
        } catch (const EOleSysError& error) {
            EXPECT_EQ(error.errorCode(), c.code);
            EXPECT_STREQ(error.what(), c.message);
            EXPECT_EQ(error.helpContext(), 0u);
            EXPECT_STREQ(error.className(), "EOleSysError");
        }
    }
}

TEST(AutomationErrors, ErrorInformationOfTheFailingCallIsUsedWhenThereIsOne) {
    setThreadError(u"The library says why", 42);
    try {
        oleCheckWithErrorInfo(E_INVALIDARG);
        ADD_FAILURE() << "no exception";
    } catch (const EOleSysError& error) {
        EXPECT_EQ(error.errorCode(), E_INVALIDARG);
        EXPECT_STREQ(error.what(), "The library says why");
        EXPECT_EQ(error.helpContext(), 42u);
    }
    // The information was taken; without any the system's text is used.
    try {
        oleCheckWithErrorInfo(E_INVALIDARG);
        ADD_FAILURE() << "no exception";
    } catch (const EOleSysError& error) {
        EXPECT_STREQ(error.what(), "The parameter is incorrect.");
        EXPECT_EQ(error.helpContext(), 0u);
    }
    setThreadError(u"kept for a success", 1);
    EXPECT_EQ(oleCheckWithErrorInfo(S_OK), S_OK);
    SetErrorInfo(0, nullptr);
}

}  // namespace
}  // namespace orvane
