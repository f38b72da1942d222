/*
 * TypeInfoCClient.h: a C client of type information (TypeInfoCClient.c), called from the tests:
 * it walks a type library through the C form of the interfaces, as a C host would, so that the
 * tests can compare what it sees with what the C++ form gives.
 */
#ifndef ORVANE_TESTS_COM_TYPEINFOCCLIENT_H
#define ORVANE_TESTS_COM_TYPEINFOCCLIENT_H

#include "platform/com/OrvaneAutomation.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct TypeInfoCView {
    int dispatchFunctionCount;  /* cFuncs of the dual interface's dispatch side */
    int interfaceFunctionCount; /* cFuncs of its interface side */
    int interfaceVtableSize;    /* cbSizeVft of its interface side */
    int lastSlotOffset;         /* oVft of the interface side's last function */
    int lastParameterCount;     /* cParams of that function */
    int sourceImplFlags;        /* the flags of the coclass's implemented type 1 */
    int invokeResult;           /* HRESULT of Invoke(DISPID 3, DISPATCH_METHOD) on `object` */
} TypeInfoCView;

/* Fills `view` from `library` (the test report library: dual interface `dual`, coclass at
 * index 2) and invokes DISPID 3 on `object` through ITypeInfo::Invoke. Returns S_OK or the
 * first failing HRESULT. */
HRESULT orvane_type_info_c_view(ITypeLib* library, const IID* dual, void* object,
                                TypeInfoCView* view);

#ifdef __cplusplus
}
#endif

#endif /* ORVANE_TESTS_COM_TYPEINFOCCLIENT_H */
