/*
 * TypeInfoCClient.c: walks the test report library through the C form of ITypeLib and
 * ITypeInfo (lpVtbl slots), so that a slot out of order between the C and C++ declarations
 * shows as a wrong value or a failed call. The structure layouts are checked here at compile
 * time against the Windows x86-64 sizes and offsets.
 */
#include "tests/platform/com/TypeInfoCClient.h"

#include <stddef.h>

/* A layout mismatch fails the build instead of a test. The vtable offsets count entries from
   QueryInterface as index 0; for example, ReleaseVarDesc at 21 means 21 function pointers precede
   it. */
_Static_assert(sizeof(TYPEDESC) == 16, "TYPEDESC");
_Static_assert(sizeof(IDLDESC) == 16, "IDLDESC");
_Static_assert(sizeof(PARAMDESC) == 16, "PARAMDESC");
_Static_assert(sizeof(PARAMDESCEX) == 32, "PARAMDESCEX");
_Static_assert(offsetof(PARAMDESCEX, varDefaultValue) == 8, "PARAMDESCEX");
_Static_assert(sizeof(ELEMDESC) == 32, "ELEMDESC");
_Static_assert(sizeof(TYPEATTR) == 96, "TYPEATTR");
_Static_assert(offsetof(TYPEATTR, lpstrSchema) == 32, "TYPEATTR");
_Static_assert(offsetof(TYPEATTR, typekind) == 44, "TYPEATTR");
_Static_assert(offsetof(TYPEATTR, cbSizeVft) == 54, "TYPEATTR");
_Static_assert(offsetof(TYPEATTR, wTypeFlags) == 58, "TYPEATTR");
_Static_assert(offsetof(TYPEATTR, tdescAlias) == 64, "TYPEATTR");
_Static_assert(offsetof(TYPEATTR, idldescType) == 80, "TYPEATTR");
_Static_assert(sizeof(FUNCDESC) == 88, "FUNCDESC");
_Static_assert(offsetof(FUNCDESC, lprgelemdescParam) == 16, "FUNCDESC");
_Static_assert(offsetof(FUNCDESC, cParams) == 36, "FUNCDESC");
_Static_assert(offsetof(FUNCDESC, oVft) == 40, "FUNCDESC");
_Static_assert(offsetof(FUNCDESC, elemdescFunc) == 48, "FUNCDESC");
_Static_assert(offsetof(FUNCDESC, wFuncFlags) == 80, "FUNCDESC");
_Static_assert(sizeof(VARDESC) == 64, "VARDESC");
_Static_assert(offsetof(VARDESC, elemdescVar) == 24, "VARDESC");
_Static_assert(offsetof(VARDESC, varkind) == 60, "VARDESC");
_Static_assert(sizeof(TLIBATTR) == 32, "TLIBATTR");
_Static_assert(offsetof(TLIBATTR, wMajorVerNum) == 24, "TLIBATTR");
_Static_assert(sizeof(CONNECTDATA) == 16, "CONNECTDATA");
_Static_assert(offsetof(ITypeInfoVtbl, ReleaseVarDesc) == 21 * sizeof(void*), "ITypeInfo");
_Static_assert(offsetof(ITypeLibVtbl, ReleaseTLibAttr) == 12 * sizeof(void*), "ITypeLib");
_Static_assert(offsetof(IConnectionPointVtbl, EnumConnections) == 7 * sizeof(void*), "ICP");
_Static_assert(offsetof(IEnumConnectionsVtbl, Clone) == 6 * sizeof(void*), "IEnumConnections");

/* The attributes are copied by value and the original is released at once, so callers have nothing
   to release. Only scalar fields of the copy are read afterwards. */
static HRESULT attributes(ITypeInfo* info, TYPEATTR* copy) {
    TYPEATTR* attr = NULL;
    HRESULT hr = info->lpVtbl->GetTypeAttr(info, &attr);
    if (FAILED(hr)) return hr;
    *copy = *attr;
    info->lpVtbl->ReleaseTypeAttr(info, attr);
    return S_OK;
}

HRESULT orvane_type_info_c_view(ITypeLib* library, const IID* dual, void* object,
                                TypeInfoCView* view) {
    /* All three pointers start at NULL, so the release block at done frees only what was obtained
       before an early exit. View fields filled before a failure keep their values, and later
       fields are not written. */
    ITypeInfo* dispatchSide = NULL;
    ITypeInfo* interfaceSide = NULL;
    ITypeInfo* coclass = NULL;
    TYPEATTR attr;
    HREFTYPE reference = 0;
    FUNCDESC* last = NULL;
    INT flags = 0;
    DISPPARAMS none = {NULL, NULL, 0, 0};
    HRESULT hr = library->lpVtbl->GetTypeInfoOfGuid(library, dual, &dispatchSide);
    if (FAILED(hr)) goto done;
    hr = attributes(dispatchSide, &attr);
    if (FAILED(hr)) goto done;
    view->dispatchFunctionCount = attr.cFuncs;

    /* Implemented-type index -1 on the dispatch side of a dual interface refers to its interface
       side, the vtable description. */
    hr = dispatchSide->lpVtbl->GetRefTypeOfImplType(dispatchSide, (UINT)-1, &reference);
    if (FAILED(hr)) goto done;
    hr = dispatchSide->lpVtbl->GetRefTypeInfo(dispatchSide, reference, &interfaceSide);
    if (FAILED(hr)) goto done;
    hr = attributes(interfaceSide, &attr);
    if (FAILED(hr)) goto done;
    view->interfaceFunctionCount = attr.cFuncs;
    view->interfaceVtableSize = attr.cbSizeVft;
    /* The last function has index cFuncs - 1. For this library that is AddDictionaryElement in
       slot 12, so on x86-64 oVft is 96, cParams is 3 and cbSizeVft is 104. */
    hr = interfaceSide->lpVtbl->GetFuncDesc(interfaceSide, attr.cFuncs - 1u, &last);
    if (FAILED(hr)) goto done;
    view->lastSlotOffset = last->oVft;
    view->lastParameterCount = last->cParams;
    interfaceSide->lpVtbl->ReleaseFuncDesc(interfaceSide, last);

    /* Index 2 is the coclass because the library lists it third. Its implemented type 1 is the
       events interface. */
    hr = library->lpVtbl->GetTypeInfo(library, 2, &coclass);
    if (FAILED(hr)) goto done;
    hr = coclass->lpVtbl->GetImplTypeFlags(coclass, 1, &flags);
    if (FAILED(hr)) goto done;
    view->sourceImplFlags = flags;

    /* This calls DISPID 3, DesignNew, as a method with no arguments, result or exception info.
       `object` must point at the dual interface's vtable. Its HRESULT goes into the view, not into
       hr, so a failing call still lets the function return S_OK. */
    view->invokeResult = dispatchSide->lpVtbl->Invoke(dispatchSide, object, 3, DISPATCH_METHOD,
                                                      &none, NULL, NULL, NULL);
done:
    if (coclass != NULL) coclass->lpVtbl->Release(coclass);
    if (interfaceSide != NULL) interfaceSide->lpVtbl->Release(interfaceSide);
    if (dispatchSide != NULL) dispatchSide->lpVtbl->Release(dispatchSide);
    return hr;
}
