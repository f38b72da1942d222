// ComTestSupport.h: shared pieces of the COM runtime tests: a private registry directory per
// test, an apartment per test, a small scriptable object, and readable descriptions of
// VARIANTs for assertions.
#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/OrvaneCom.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace orvane::com::testing {

// Points ORVANE_REGISTRY_DIR at a fresh empty directory for its lifetime.
class TemporaryRegistry {
public:
    TemporaryRegistry();
    ~TemporaryRegistry();
    TemporaryRegistry(const TemporaryRegistry&) = delete;
    TemporaryRegistry& operator=(const TemporaryRegistry&) = delete;

    const std::filesystem::path& directory() const { return directory_; }

private:
    std::filesystem::path directory_;
    std::optional<std::string> previous_;
};

// A test that runs in its own registry and apartment, and leaves no error information behind.
class ComTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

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

// The text of a BSTR as UTF-8 (null reads as "").
std::string utf8(BSTR text);

}  // namespace orvane::com::testing
