// BrenloClassFactory.cpp: reading the coclass from the type library, and creating objects.
#include "automation/BrenloClassFactory.h"

#include "automation/AutomationErrors.h"
#include "automation/ServerLifetime.h"
#include "platform/com/BString.h"
#include "platform/com/ComObject.h"

#include <new>
#include <optional>
#include <tuple>
#include <utility>

namespace orvane {

namespace {

// The guid and implemented-type count of a type.
struct TypeFacts {
    GUID guid;
    WORD implementedTypes;
};

// The guid and count are copied out before the attribute block is handed back to the type info. If
// GetTypeAttr fails, oleCheck throws before there is anything to release.
TypeFacts factsOf(ITypeInfo& typeInfo) {
    TYPEATTR* attributes = nullptr;
    oleCheck(typeInfo.GetTypeAttr(&attributes));
    const TypeFacts facts{attributes->guid, attributes->cImplTypes};
    typeInfo.ReleaseTypeAttr(attributes);
    return facts;
}

// The type information the library gives for `guid`.
com::ComPtr<ITypeInfo> typeInfoOfGuid(ITypeLib& library, const GUID& guid) {
    // This throws EOleSysError with the library's own code when it has no type for the guid.
    com::ComPtr<ITypeInfo> typeInfo;
    oleCheck(library.GetTypeInfoOfGuid(guid, typeInfo.put()));
    return typeInfo;
}

// The interface the coclass implements with exactly the default and source flags asked for.
std::optional<GUID> implementedInterface(ITypeInfo& coclass, bool source) {
    // Entries without the default flag are skipped, and the first entry whose source flag matches
    // the request wins. For Brenlo, IBrenlo (default only) answers source = false, and
    // IBrenloEvents (default plus source) answers source = true.
    const WORD count = factsOf(coclass).implementedTypes;
    for (UINT index = 0; index < count; ++index) {
        INT flags = 0;
        oleCheck(coclass.GetImplTypeFlags(index, &flags));
        if ((flags & IMPLTYPEFLAG_FDEFAULT) == 0) continue;
        if (((flags & IMPLTYPEFLAG_FSOURCE) != 0) != source) continue;
        HREFTYPE reference = 0;
        oleCheck(coclass.GetRefTypeOfImplType(index, &reference));
        com::ComPtr<ITypeInfo> implemented;
        oleCheck(coclass.GetRefTypeInfo(reference, implemented.put()));
        // Only the guid is returned. The caller looks the type up again by guid, which is the form
        // objectTypeInfo_ stores.
        return factsOf(*implemented).guid;
    }
    return std::nullopt;
}

// A type's name and help string.
std::pair<std::string, std::string> documentationOf(ITypeInfo& typeInfo) {
    // MEMBERID_NIL asks for the documentation of the type itself, not of one of its members.
    com::BString name;
    com::BString helpString;
    oleCheck(
        typeInfo.GetDocumentation(MEMBERID_NIL, name.put(), helpString.put(), nullptr, nullptr));
    return {name.toUtf8(), helpString.toUtf8()};
}

// The library's name.
std::string libraryNameOf(ITypeLib& library) {
    com::BString name;
    // Index -1 asks for the documentation of the library itself rather than one of its types.
    oleCheck(library.GetDocumentation(-1, name.put(), nullptr, nullptr, nullptr));
    return name.toUtf8();
}

}  // namespace

BrenloClassFactory::BrenloClassFactory(ITypeLib& library, const CLSID& clsid)
    : classId_(clsid), library_(&library) {
    // A CLSID the library lacks makes this throw before any member beyond classId_ and library_
    // has been filled.
    com::ComPtr<ITypeInfo> coclass = typeInfoOfGuid(library, clsid);
    std::tie(className_, description_) = documentationOf(*coclass);
    progId_ = libraryNameOf(library) + "." + className_;

    const std::optional<GUID> dispatchInterface = implementedInterface(*coclass, false);
    // oleCheck on a failure code always throws, so *dispatchInterface below is never read when the
    // optional is empty.
    if (!dispatchInterface) oleCheck(TYPE_E_ELEMENTNOTFOUND);
    const std::optional<GUID> eventInterface = implementedInterface(*coclass, true);

    // These type infos are read once here and passed to every object CreateInstance makes.
    objectTypeInfo_.classInfo = coclass;
    objectTypeInfo_.dispatchInfo = typeInfoOfGuid(library, *dispatchInterface);
    if (eventInterface) objectTypeInfo_.eventInfo = typeInfoOfGuid(library, *eventInterface);
}

BrenloClassFactory::~BrenloClassFactory() = default;

// Both accepted IIDs get the same IClassFactory pointer, and every success adds a reference.
HRESULT BrenloClassFactory::QueryInterface(REFIID riid, void** ppvObject) {
    if (ppvObject == nullptr) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
        *ppvObject = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

// Each AddRef reports to ServerLifetime, so DllCanUnloadNow sees the outstanding client reference
// until the matching Release.
ULONG BrenloClassFactory::AddRef() {
    ServerLifetime::instance().factoryReferenceAdded();
    return ++clientReferences_;
}

ULONG BrenloClassFactory::Release() {
    // The compare-exchange loop lowers the count only while it is above zero. An unmatched Release
    // therefore cannot wrap the count or report a release to ServerLifetime that was never added.
    // For example, 1 becomes 0 and is reported, while 0 stays 0 and is not. The factory is never
    // deleted here.
    ULONG current = clientReferences_.load();
    while (current > 0 && !clientReferences_.compare_exchange_weak(current, current - 1)) {}
    if (current == 0) return 0;  // a Release without AddRef: nothing is outstanding
    ServerLifetime::instance().factoryReferenceReleased();
    return current - 1;
}

// *ppvObject is nulled before any check that can fail, so each failure after the pointer test
// leaves it null.
HRESULT BrenloClassFactory::CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) {
    if (ppvObject == nullptr) return E_POINTER;
    *ppvObject = nullptr;
    if (pUnkOuter != nullptr) return CLASS_E_NOAGGREGATION;
    try {
        // The local ComPtr drops the creation reference on return. If QueryInterface fails, the
        // new object is released there. If it succeeds, the caller's reference keeps the object
        // alive.
        com::ComPtr<TBrenlo> object = com::makeComObject<TBrenlo>(objectTypeInfo_);
        return object->QueryInterface(riid, ppvObject);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const EOleSysError& error) {
        // An EOleSysError that carries a success code becomes E_UNEXPECTED, so a failed creation
        // never reports success.
        return FAILED(error.errorCode()) ? error.errorCode() : E_UNEXPECTED;
    } catch (const std::exception&) {
        return E_UNEXPECTED;
    }
}

// Each call is forwarded to ServerLifetime, and S_OK is always returned.
HRESULT BrenloClassFactory::LockServer(BOOL fLock) {
    if (fLock) ServerLifetime::instance().lockServer();
    else ServerLifetime::instance().unlockServer();
    return S_OK;
}

}  // namespace orvane
