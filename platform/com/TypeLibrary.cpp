// TypeLibrary.cpp: the ITypeLib object over a library's contents: its list of types, its
// attributes and documentation, and the name look-ups IsName and FindName.
// The type infos themselves are in TypeInfo.cpp; how a library is made, in
// TypeLibraryBuilder.cpp.
#include "platform/com/TypeLibrary_p.h"

#include "platform/com/AutomationNames_p.h"
#include "platform/com/CallGuard_p.h"

#include <new>

namespace orvane::com::detail {

// VariantCopy makes a deep copy, so a BSTR in `other` is duplicated rather than shared. Only
// E_OUTOFMEMORY is raised, and it is raised as std::bad_alloc.
OwnedVariant::OwnedVariant(const OwnedVariant& other) {
    VariantInit(&value_);
    const HRESULT hr = VariantCopy(&value_, &other.value_);
    if (hr == E_OUTOFMEMORY) throw std::bad_alloc();
}

// Every entry gets a TypeInfo, including those past listedCount_ (the interface sides of dual
// interfaces). Those extra entries are never returned by GetTypeInfo or GetTypeInfoOfGuid; only
// resolveReference reaches them.
TypeLibrary::TypeLibrary(LibraryContents contents)
    : attributes_(std::move(contents.attributes)), listedCount_(contents.listedCount) {
    typeInfos_.reserve(contents.entries.size());
    for (TypeEntry& entry : contents.entries) {
        typeInfos_.push_back(std::make_unique<TypeInfo>(*this, std::move(entry)));
    }
}

TypeLibrary::~TypeLibrary() = default;

// The kStandardReference bit picks the standard library; the remaining bits must be four times an
// entry index. For example, 8 gives entry 2, while 6 or 4 * entryCount() gives
// TYPE_E_ELEMENTNOTFOUND. The returned info is AddRef'd for the caller.
HRESULT TypeLibrary::resolveReference(HREFTYPE reference, ITypeInfo** typeInfo) const {
    const TypeLibrary& library =
        (reference & kStandardReference) != 0 ? standardTypeLibrary() : *this;
    const HREFTYPE local = reference & ~kStandardReference;
    if (local % 4 != 0 || local / 4 >= library.entryCount()) return TYPE_E_ELEMENTNOTFOUND;
    TypeInfo& found = library.entry(local / 4);
    found.AddRef();
    *typeInfo = &found;
    return S_OK;
}

HRESULT TypeLibrary::QueryInterface(REFIID riid, void** ppvObject) {
    if (ppvObject == nullptr) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ITypeLib)) {
        *ppvObject = static_cast<ITypeLib*>(this);
        AddRef();
        return S_OK;
    }
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

// A relaxed increment is enough to take a reference. Release uses acq_rel so that the thread that
// deletes sees every earlier write.
ULONG TypeLibrary::AddRef() { return references_.fetch_add(1, std::memory_order_relaxed) + 1; }

ULONG TypeLibrary::Release() {
    const ULONG remaining = references_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (remaining == 0) delete this;
    return remaining;
}

// Counts only the listed types, so the appended interface sides stay hidden from enumeration.
UINT TypeLibrary::GetTypeInfoCount() { return listedCount_; }

HRESULT TypeLibrary::GetTypeInfo(UINT index, ITypeInfo** ppTInfo) {
    if (ppTInfo == nullptr) return E_INVALIDARG;
    *ppTInfo = nullptr;
    if (index >= listedCount_) return TYPE_E_ELEMENTNOTFOUND;
    TypeInfo& found = entry(index);
    found.AddRef();
    *ppTInfo = &found;
    return S_OK;
}

HRESULT TypeLibrary::GetTypeInfoType(UINT index, TYPEKIND* pTKind) {
    if (pTKind == nullptr) return E_INVALIDARG;
    if (index >= listedCount_) return TYPE_E_ELEMENTNOTFOUND;
    *pTKind = entry(index).entry().kind;
    return S_OK;
}

// This is a linear search over the listed entries only. For a dual interface the GUID therefore
// resolves to its dispatch side.
HRESULT TypeLibrary::GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** ppTinfo) {
    if (ppTinfo == nullptr) return E_INVALIDARG;
    *ppTinfo = nullptr;
    for (UINT index = 0; index < listedCount_; ++index) {
        if (IsEqualGUID(entry(index).entry().guid, guid)) return GetTypeInfo(index, ppTinfo);
    }
    return TYPE_E_ELEMENTNOTFOUND;
}

HRESULT TypeLibrary::GetLibAttr(TLIBATTR** ppTLibAttr) {
    return guardedCall([&] {
        if (ppTLibAttr == nullptr) return E_INVALIDARG;
        // libAttrs_ keeps the copy, and the caller gets a pointer into it. ReleaseTLibAttr hands
        // it back.
        auto copy = std::make_unique<TLibAttrCopy>();
        copy->value.guid = attributes_.libraryId;
        copy->value.lcid = attributes_.lcid;
        copy->value.syskind = attributes_.sysKind;
        copy->value.wMajorVerNum = attributes_.majorVersion;
        copy->value.wMinorVerNum = attributes_.minorVersion;
        copy->value.wLibFlags = attributes_.libraryFlags;
        *ppTLibAttr = libAttrs_.keep(std::move(copy));
        return S_OK;
    });
}

HRESULT TypeLibrary::GetTypeComp(ITypeComp** ppTComp) {
    // The output is cleared when one is given, so a caller never sees a stale pointer alongside
    // E_NOTIMPL.
    if (ppTComp != nullptr) *ppTComp = nullptr;
    return E_NOTIMPL;
}

HRESULT TypeLibrary::GetDocumentation(INT index, BSTR* pBstrName, BSTR* pBstrDocString,
                                      DWORD* pdwHelpContext, BSTR* pBstrHelpFile) {
    // Index -1 asks for the library's own documentation.
    if (index == -1) {
        return guardedCall([&] {
            storeDocumentation(attributes_.name, attributes_.helpString, attributes_.helpContext,
                               attributes_.helpFile, pBstrName, pBstrDocString, pdwHelpContext,
                               pBstrHelpFile);
            return S_OK;
        });
    }
    // Any other negative index, or one past the listed types, is refused. A type's documentation
    // comes from its TypeInfo with MEMBERID_NIL.
    if (index < 0 || static_cast<UINT>(index) >= listedCount_) return TYPE_E_ELEMENTNOTFOUND;
    return entry(static_cast<UINT>(index))
        .GetDocumentation(MEMBERID_NIL, pBstrName, pBstrDocString, pdwHelpContext, pBstrHelpFile);
}

namespace {

// Calls `visit(typeIndex, memid, storedName)` for every name of the listed types: the type's
// own name (memid MEMBERID_NIL), each member's name and, when `withParameters`, each
// parameter's name (with its member's memid). A member listed twice (property get and put)
// is visited once; the IUnknown and IDispatch members a dual interface inherits are not the
// library's names. Stops when `visit` returns false.
template <typename Visit>
void visitNames(const TypeLibrary& library, UINT listedCount, bool withParameters, Visit&& visit) {
    for (UINT index = 0; index < listedCount; ++index) {
        const TypeEntry& type = library.entry(index).entry();
        if (!visit(index, MEMBERID_NIL, std::u16string_view(type.name))) return;
        for (std::size_t f = 0; f < type.functions.size(); ++f) {
            const FunctionEntry& function = type.functions[f];
            if (function.inherited) continue;
            bool seenBefore = false;
            // Only the first function with a given memid is visited, so the get and put of one
            // property yield its name once. Inherited functions still take part in this
            // comparison.
            for (std::size_t g = 0; g < f; ++g) {
                if (type.functions[g].memid == function.memid) seenBefore = true;
            }
            if (!seenBefore && !visit(index, function.memid, std::u16string_view(function.name))) {
                return;
            }
            if (!withParameters) continue;
            for (const ParameterEntry& parameter : function.parameters) {
                // Unnamed parameters, such as the value of a property put, have no name to visit.
                if (!parameter.name.empty() &&
                    !visit(index, function.memid, std::u16string_view(parameter.name))) {
                    return;
                }
            }
        }
    }
}

// Overwrites the caller's buffer with the name's stored case (same length, so it fits).
void copyStoredCase(LPOLESTR buffer, std::u16string_view stored) {
    for (std::size_t i = 0; i < stored.size(); ++i) buffer[i] = stored[i];
}

}  // namespace

// lHashVal is ignored; names are matched by length and namesEqual, and the search stops at the
// first hit. Parameter names count as names here.
HRESULT TypeLibrary::IsName(LPOLESTR szNameBuf, ULONG /*lHashVal*/, BOOL* pfName) {
    if (szNameBuf == nullptr || pfName == nullptr) return E_INVALIDARG;
    const std::u16string_view wanted = boundedName(szNameBuf);
    *pfName = FALSE;
    visitNames(*this, listedCount_, true, [&](UINT, MEMBERID, std::u16string_view name) {
        if (name.size() != wanted.size() || !namesEqual(name, wanted)) return true;
        copyStoredCase(szNameBuf, name);
        *pfName = TRUE;
        return false;
    });
    return S_OK;
}

HRESULT TypeLibrary::FindName(LPOLESTR szNameBuf, ULONG /*lHashVal*/, ITypeInfo** ppTInfo,
                              MEMBERID* rgMemId, USHORT* pcFound) {
    if (szNameBuf == nullptr || ppTInfo == nullptr || rgMemId == nullptr || pcFound == nullptr) {
        return E_INVALIDARG;
    }
    const std::u16string_view wanted = boundedName(szNameBuf);
    // *pcFound carries the capacity in and the number found out. For example, with capacity 2 and
    // three matching names, two AddRef'd infos and memids are returned and the visit stops.
    const USHORT capacity = *pcFound;
    USHORT found = 0;
    // With a capacity of 0 nothing is searched and *pcFound is set to 0. Parameter names are not
    // searched at all (withParameters is false).
    if (capacity > 0) {
        visitNames(*this, listedCount_, false,
                   [&](UINT index, MEMBERID memid, std::u16string_view name) {
                       if (name.size() != wanted.size() || !namesEqual(name, wanted)) return true;
                       // Only the first match rewrites the caller's buffer. Every match has the
                       // same length, so the buffer always fits.
                       if (found == 0) copyStoredCase(szNameBuf, name);
                       TypeInfo& typeInfo = entry(index);
                       typeInfo.AddRef();
                       ppTInfo[found] = &typeInfo;
                       rgMemId[found] = memid;
                       ++found;
                       return found < capacity;
                   });
    }
    *pcFound = found;
    return S_OK;
}

void TypeLibrary::ReleaseTLibAttr(TLIBATTR* pTLibAttr) { libAttrs_.release(pTLibAttr); }

}  // namespace orvane::com::detail
