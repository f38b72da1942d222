// ComTestSupport.h: shared pieces of the COM runtime tests: a fixture with a private registry
// directory and an apartment per test, a small scriptable object, and readable descriptions of
// VARIANTs for assertions. Directories, argument VARIANTs and Invoke helpers come from the
// shared test support.
#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/OrvaneCom.h"

#include "tests/support/ApartmentTest.h"
#include "tests/support/DispatchArguments.h"
#include "tests/support/TemporaryRegistry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orvane::com::testing {

using orvane::testing::TemporaryRegistry;
using orvane::testing::utf8;

// A test that runs in its own registry and apartment, and leaves no error information behind.
class ComTest : public orvane::testing::ApartmentTest {
protected:
    TemporaryRegistry registry_;
};

// An IDispatch whose DISPID_VALUE property is a stored value, or fails as told.
class ValueObject final : public ComObject<ValueObject, IDispatch> {
public:
    explicit ValueObject(const VARIANT& value);
    ~ValueObject() override;

    static std::span<const InterfaceEntry> interfaceTable();

    // The value property get fails with DISP_E_EXCEPTION, reporting `scode` and `description`.
    void failWith(HRESULT scode, std::u16string description);

    HRESULT GetTypeInfoCount(UINT* pctinfo) override;
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override;
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                   DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                   UINT* puArgErr) override;

    int valueReads() const { return valueReads_; }

private:
    VARIANT value_;
    std::optional<HRESULT> failure_;
    std::u16string failureDescription_;
    int valueReads_ = 0;
};

// An object with IUnknown only.
class PlainObject final : public ComObject<PlainObject, IUnknown> {
public:
    static std::span<const InterfaceEntry> interfaceTable() { return {}; }
};

// The reference count of `object`, read by an AddRef/Release pair.
ULONG referenceCount(IUnknown* object);

// "I4:42", "BSTR:'text'", "R8:1.5", "BOOL:True", "CY:12345" (the scaled integer), ...
std::string describeVariant(const VARIANT& value);

}  // namespace orvane::com::testing
