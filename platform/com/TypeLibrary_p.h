// TypeLibrary_p.h: internal, the ITypeLib and ITypeInfo objects over a LibraryContents.
//
// A library and all its type infos share one reference count: a reference to any of them keeps
// the whole library alive (so GetContainingTypeLib works after the library itself was
// released), and the last release deletes them together. The contents never change after the
// library is made, so reading them needs no lock; only the bookkeeping of the TYPEATTR,
// FUNCDESC and TLIBATTR copies handed out is locked.
//
// HREFTYPEs: entry k of a library is referred to as k * 4; entry k of the standard library
// (IUnknown, IDispatch) as kStandardReference | k * 4 from any library.
#pragma once

#include "platform/com/OrvaneAutomation.h"
#include "platform/com/TypeLibraryModel_p.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace orvane::com::detail {

class TypeLibrary;

inline constexpr HREFTYPE kStandardReference = 0x80000000u;

inline HREFTYPE referenceOfEntry(std::size_t entryIndex) {
    return static_cast<HREFTYPE>(entryIndex * 4);
}

// Entries of the standard library.
inline constexpr std::size_t kStandardUnknownEntry = 0;
inline constexpr std::size_t kStandardDispatchEntry = 1;

// The process-wide library "stdole" that describes IUnknown and IDispatch, which every dual
// interface and dispinterface derives from. Made on first use and never freed.
TypeLibrary& standardTypeLibrary();

// Structures handed out by Get... and taken back by Release...: each lives in a holder whose
// first member is the structure given to the caller.
template <typename Structure, typename Holder>
class HandedOutCopies {
public:
    Structure* keep(std::unique_ptr<Holder> holder) {
        Structure* handedOut = &holder->value;
        std::lock_guard lock(mutex_);
        live_.emplace(handedOut, std::move(holder));
        return handedOut;
    }
    // Frees a structure handed out before; anything else is ignored.
    void release(Structure* handedOut) {
        std::unique_ptr<Holder> holder;
        {
            std::lock_guard lock(mutex_);
            auto found = live_.find(handedOut);
            if (found == live_.end()) return;
            holder = std::move(found->second);
            live_.erase(found);
        }
    }

private:
    std::mutex mutex_;
    std::unordered_map<const Structure*, std::unique_ptr<Holder>> live_;
};

struct TypeAttrCopy {
    TYPEATTR value{};
};

struct FuncDescCopy {
    FUNCDESC value{};
    std::vector<ELEMDESC> parameters;
    std::deque<TYPEDESC> pointedTypes;
    std::vector<std::unique_ptr<PARAMDESCEX>> defaults;

    FuncDescCopy() = default;
    FuncDescCopy(const FuncDescCopy&) = delete;
    FuncDescCopy& operator=(const FuncDescCopy&) = delete;
    ~FuncDescCopy() {
        for (auto& value : defaults) VariantClear(&value->varDefaultValue);
    }
};

struct TLibAttrCopy {
    TLIBATTR value{};
};

class TypeInfo final : public ITypeInfo {
public:
    TypeInfo(TypeLibrary& library, TypeEntry entry);
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    const TypeEntry& entry() const noexcept { return entry_; }
    TypeLibrary& library() const noexcept { return library_; }

    // IUnknown
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG AddRef() override;
    ULONG Release() override;

    // ITypeInfo
    HRESULT GetTypeAttr(TYPEATTR** ppTypeAttr) override;
    HRESULT GetTypeComp(ITypeComp** ppTComp) override;
    HRESULT GetFuncDesc(UINT index, FUNCDESC** ppFuncDesc) override;
    HRESULT GetVarDesc(UINT index, VARDESC** ppVarDesc) override;
    HRESULT GetNames(MEMBERID memid, BSTR* rgBstrNames, UINT cMaxNames, UINT* pcNames) override;
    HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* pRefType) override;
    HRESULT GetImplTypeFlags(UINT index, INT* pImplTypeFlags) override;
    HRESULT GetIDsOfNames(LPOLESTR* rgszNames, UINT cNames, MEMBERID* pMemId) override;
    HRESULT Invoke(PVOID pvInstance, MEMBERID memid, WORD wFlags, DISPPARAMS* pDispParams,
                   VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;
    HRESULT GetDocumentation(MEMBERID memid, BSTR* pBstrName, BSTR* pBstrDocString,
                             DWORD* pdwHelpContext, BSTR* pBstrHelpFile) override;
    HRESULT GetDllEntry(MEMBERID memid, INVOKEKIND invKind, BSTR* pBstrDllName, BSTR* pBstrName,
                        WORD* pwOrdinal) override;
    HRESULT GetRefTypeInfo(HREFTYPE hRefType, ITypeInfo** ppTInfo) override;
    HRESULT AddressOfMember(MEMBERID memid, INVOKEKIND invKind, PVOID* ppv) override;
    HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, PVOID* ppvObj) override;
    HRESULT GetMops(MEMBERID memid, BSTR* pBstrMops) override;
    HRESULT GetContainingTypeLib(ITypeLib** ppTLib, UINT* pIndex) override;
    void ReleaseTypeAttr(TYPEATTR* pTypeAttr) override;
    void ReleaseFuncDesc(FUNCDESC* pFuncDesc) override;
    void ReleaseVarDesc(VARDESC* pVarDesc) override;

private:
    // The first function with `memid`, or null.
    const FunctionEntry* findFunction(MEMBERID memid) const;
    // The function Invoke calls for `memid` and `flags` (its invoke kind shares a bit with them).
    const FunctionEntry* findInvokedFunction(MEMBERID memid, WORD flags) const;
    HRESULT invokeMember(void* instance, MEMBERID memid, WORD flags, DISPPARAMS* params,
                         VARIANT* result, EXCEPINFO* exception, UINT* argumentError);

    TypeLibrary& library_;
    const TypeEntry entry_;
    HandedOutCopies<TYPEATTR, TypeAttrCopy> typeAttrs_;
    HandedOutCopies<FUNCDESC, FuncDescCopy> funcDescs_;
};

class TypeLibrary final : public ITypeLib {
public:
    // Starts with one reference, owned by the caller.
    explicit TypeLibrary(LibraryContents contents);
    TypeLibrary(const TypeLibrary&) = delete;
    TypeLibrary& operator=(const TypeLibrary&) = delete;

    const LibraryAttributes& attributes() const noexcept { return attributes_; }
    std::size_t entryCount() const noexcept { return typeInfos_.size(); }
    TypeInfo& entry(std::size_t index) const { return *typeInfos_[index]; }
    // The type info `reference` names (in this library or the standard one), AddRef'd;
    // TYPE_E_ELEMENTNOTFOUND for a reference to nothing.
    HRESULT resolveReference(HREFTYPE reference, ITypeInfo** typeInfo) const;

    // IUnknown
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG AddRef() override;
    ULONG Release() override;

    // ITypeLib
    UINT GetTypeInfoCount() override;
    HRESULT GetTypeInfo(UINT index, ITypeInfo** ppTInfo) override;
    HRESULT GetTypeInfoType(UINT index, TYPEKIND* pTKind) override;
    HRESULT GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** ppTinfo) override;
    HRESULT GetLibAttr(TLIBATTR** ppTLibAttr) override;
    HRESULT GetTypeComp(ITypeComp** ppTComp) override;
    HRESULT GetDocumentation(INT index, BSTR* pBstrName, BSTR* pBstrDocString,
                             DWORD* pdwHelpContext, BSTR* pBstrHelpFile) override;
    HRESULT IsName(LPOLESTR szNameBuf, ULONG lHashVal, BOOL* pfName) override;
    HRESULT FindName(LPOLESTR szNameBuf, ULONG lHashVal, ITypeInfo** ppTInfo, MEMBERID* rgMemId,
                     USHORT* pcFound) override;
    void ReleaseTLibAttr(TLIBATTR* pTLibAttr) override;

private:
    ~TypeLibrary();

    std::atomic<ULONG> references_{1};
    LibraryAttributes attributes_;
    std::vector<std::unique_ptr<TypeInfo>> typeInfos_;
    UINT listedCount_ = 0;
    HandedOutCopies<TLIBATTR, TLibAttrCopy> libAttrs_;
};

}  // namespace orvane::com::detail
