// Tests of error information: the error object's fields, the per-thread slot's reference
// handling, and that error information set on one thread is not seen on another.
#include "tests/platform/com/ComTestSupport.h"

#include "platform/com/BString.h"
#include "platform/com/ComPtr.h"
#include "platform/com/OrvaneCom.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace orvane::com;
using namespace orvane::com::testing;

// A fixed GUID lets GetGUID's result be compared.
const GUID kSource = {0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}};

// The error is built through ICreateErrorInfo and returned through its IErrorInfo interface.
// EXPECT is used because ASSERT cannot appear in a function that returns a value.
ComPtr<IErrorInfo> makeError(const char16_t* description) {
    ComPtr<ICreateErrorInfo> create;
    EXPECT_EQ(CreateErrorInfo(create.put()), S_OK);
    create->SetGUID(kSource);
    create->SetSource(const_cast<LPOLESTR>(u"Orvane.Test"));
    create->SetDescription(const_cast<LPOLESTR>(description));
    create->SetHelpFile(const_cast<LPOLESTR>(u"help.hlp"));
    create->SetHelpContext(55206);
    ComPtr<IErrorInfo> info;
    EXPECT_EQ(create.queryInterface(IID_IErrorInfo, info), S_OK);
    return info;
}

std::string descriptionOf(IErrorInfo* info) {
    BString description;
    EXPECT_EQ(info->GetDescription(description.put()), S_OK);
    return description.toUtf8();
}

TEST(ErrorInfo, ObjectKeepsItsFields) {
    ComPtr<IErrorInfo> info = makeError(u"Something failed");
    GUID guid;
    ASSERT_EQ(info->GetGUID(&guid), S_OK);
    EXPECT_TRUE(IsEqualGUID(guid, kSource));
    BString source, helpFile;
    ASSERT_EQ(info->GetSource(source.put()), S_OK);
    EXPECT_EQ(source.toUtf8(), "Orvane.Test");
    EXPECT_EQ(descriptionOf(info.get()), "Something failed");
    ASSERT_EQ(info->GetHelpFile(helpFile.put()), S_OK);
    EXPECT_EQ(helpFile.toUtf8(), "help.hlp");
    DWORD context = 0;
    ASSERT_EQ(info->GetHelpContext(&context), S_OK);
    EXPECT_EQ(context, 55206u);

    // Both interfaces belong to one object.
    ComPtr<ICreateErrorInfo> create;
    // The creation and reading interfaces come from one object, so both report the same IUnknown.
    ASSERT_EQ(info.queryInterface(IID_ICreateErrorInfo, create), S_OK);
    ComPtr<IUnknown> fromInfo, fromCreate;
    info.queryInterface(IID_IUnknown, fromInfo);
    create.queryInterface(IID_IUnknown, fromCreate);
    EXPECT_EQ(fromInfo, fromCreate);
    ComPtr<IDispatch> none;
    EXPECT_EQ(info.queryInterface(IID_IDispatch, none), E_NOINTERFACE);
}

// The per-thread slot holds one reference. Setting adds one, replacing releases the old one, and
// Get hands the slot's reference to the caller and leaves the slot empty.
TEST(ErrorInfo, GetHandsOverTheReferenceAndEmptiesTheSlot) {
    ComPtr<IErrorInfo> first = makeError(u"first");
    ASSERT_EQ(SetErrorInfo(0, first.get()), S_OK);
    EXPECT_EQ(referenceCount(first.get()), 2u);

    ComPtr<IErrorInfo> second = makeError(u"second");
    ASSERT_EQ(SetErrorInfo(0, second.get()), S_OK);  // replaces and releases the first
    EXPECT_EQ(referenceCount(first.get()), 1u);

    ComPtr<IErrorInfo> taken;
    ASSERT_EQ(GetErrorInfo(0, taken.put()), S_OK);
    EXPECT_EQ(taken.get(), second.get());
    EXPECT_EQ(referenceCount(second.get()), 2u);  // ours and the one handed over
    // The slot was emptied by the previous Get, so a second Get finds nothing and writes null.
    EXPECT_EQ(GetErrorInfo(0, taken.put()), S_FALSE);
    EXPECT_EQ(taken.get(), nullptr);

    ASSERT_EQ(SetErrorInfo(0, first.get()), S_OK);
    ASSERT_EQ(SetErrorInfo(0, nullptr), S_OK);  // clears
    EXPECT_EQ(referenceCount(first.get()), 1u);
    EXPECT_EQ(GetErrorInfo(0, taken.put()), S_FALSE);

    // Only a reserved value of 0 is accepted, and a null out pointer is refused.
    EXPECT_EQ(SetErrorInfo(1, first.get()), E_INVALIDARG);
    EXPECT_EQ(GetErrorInfo(1, taken.put()), E_INVALIDARG);
    EXPECT_EQ(GetErrorInfo(0, nullptr), E_INVALIDARG);
}

TEST(ErrorInfo, IsKeptPerThread) {
    ComPtr<IErrorInfo> mine = makeError(u"main thread");
    ASSERT_EQ(SetErrorInfo(0, mine.get()), S_OK);

    ComPtr<IErrorInfo> theirs = makeError(u"worker thread");
    HRESULT seenByWorker = E_FAIL;
    // The worker thread starts with its own empty slot, so it does not see the main thread's
    // error.
    std::thread worker([&] {
        IErrorInfo* seen = nullptr;
        seenByWorker = GetErrorInfo(0, &seen);
        if (seen != nullptr) seen->Release();
        SetErrorInfo(0, theirs.get());  // left set: released when the thread ends
    });
    worker.join();
    EXPECT_EQ(seenByWorker, S_FALSE);
    // A count of 1 after join shows the worker's slot released its reference by the time the
    // thread ended.
    EXPECT_EQ(referenceCount(theirs.get()), 1u);

    ComPtr<IErrorInfo> taken;
    ASSERT_EQ(GetErrorInfo(0, taken.put()), S_OK);
    EXPECT_EQ(descriptionOf(taken.get()), "main thread");
}

}  // namespace
