/*
 * CounterClient.c: a COM client written in C, to prove that OrvaneCom.h serves C callers: it
 * creates the test server's counter by ProgID and drives it through the C vtables, uses BSTRs,
 * VARIANTs and error information, and checks the struct layouts with the C compiler.
 */
#include "tests/platform/com/CounterClient.h"

#include "platform/com/OrvaneCom.h"
#include "tests/platform/com/counter_server/CounterInterface.h"

#include <stddef.h>
#include <stdio.h>
#include <string.h>

/* The C compiler checks the same layouts as the C++ tests, so C and C++ callers agree on struct
   shapes. */
_Static_assert(sizeof(GUID) == 16, "GUID is 16 bytes");
_Static_assert(sizeof(VARIANT) == 24 && _Alignof(VARIANT) == 8, "VARIANT is 24 bytes");
_Static_assert(offsetof(VARIANT, lVal) == 8 && offsetof(VARIANT, decVal) == 0, "VARIANT union");
_Static_assert(offsetof(SAFEARRAY, pvData) == 16 && offsetof(SAFEARRAY, rgsabound) == 24,
               "SAFEARRAY layout");
_Static_assert(sizeof(DISPPARAMS) == 24 && sizeof(EXCEPINFO) == 64, "dispatch structs");
/* IUnknownVtbl holds exactly QueryInterface, AddRef and Release as function pointers. */
_Static_assert(sizeof(struct IUnknownVtbl) == 3 * sizeof(void*), "IUnknown has three slots");

/* CHECK needs `failure`, `failureSize` and `hr` in scope and a `done` label. It records the step,
   the line and the HRESULT, then jumps to the shared cleanup. */
#define CHECK(condition, what)                                                             \
    do {                                                                                   \
        if (!(condition)) {                                                                \
            snprintf(failure, failureSize, "%s failed (line %d, hr %08X)", what, __LINE__, \
                     (unsigned)hr);                                                        \
            goto done;                                                                     \
        }                                                                                  \
    } while (0)

/* The length comes from the BSTR's own length, not a terminator. So "42" matches only a 2-unit
   BSTR with those code units. */
static int equalsText(BSTR text, const OLECHAR* expected) {
    size_t length = 0;
    while (expected[length] != 0) ++length;
    return SysStringLen(text) == length && memcmp(text, expected, length * sizeof(OLECHAR)) == 0;
}

/* Returns 1 only if every step passes. All resources start NULL or empty so the cleanup at done
   can run from any CHECK. */
int orvane_run_counter_client_in_c(char* failure, size_t failureSize) {
    int succeeded = 0;
    HRESULT hr = S_OK;
    CLSID clsid;
    ICounter* counter = NULL;
    IUnknown* identity = NULL;
    IUnknown* identityAgain = NULL;
    IErrorInfo* error = NULL;
    BSTR text = NULL;
    LONG total = 0;
    ULONG remaining = 1;
    VARIANT value;
    /* Initialized up front so VariantClear at done has a valid VARIANT even if a CHECK fails
       early. */
    VariantInit(&value);

    /* The ProgID resolves through the registry entries written by DllRegisterServer. */
    hr = CLSIDFromProgID(u"OrvaneTest.Counter", &clsid);
    CHECK(hr == S_OK && IsEqualCLSID(&clsid, &CLSID_OrvaneTestCounter), "CLSIDFromProgID");
    hr = CoCreateInstance(&clsid, NULL, CLSCTX_INPROC_SERVER, &IID_ICounter, (void**)&counter);
    CHECK(hr == S_OK && counter != NULL, "CoCreateInstance");

    /* In C every method takes the interface pointer explicitly as its first argument. Adding 40
       then 2 gives the expected total of 42. */
    hr = counter->lpVtbl->Add(counter, 40);
    CHECK(hr == S_OK, "Add");
    hr = counter->lpVtbl->Add(counter, 2);
    CHECK(hr == S_OK, "Add");
    hr = counter->lpVtbl->GetTotal(counter, &total);
    CHECK(hr == S_OK && total == 42, "GetTotal");
    hr = counter->lpVtbl->Describe(counter, &text);
    CHECK(hr == S_OK && equalsText(text, u"Counter total: 42"), "Describe");

    /* Asking IUnknown for IUnknown again must return the same pointer (COM identity). */
    hr = counter->lpVtbl->QueryInterface(counter, &IID_IUnknown, (void**)&identity);
    CHECK(hr == S_OK, "QueryInterface(IUnknown)");
    hr = identity->lpVtbl->QueryInterface(identity, &IID_IUnknown, (void**)&identityAgain);
    CHECK(hr == S_OK && identity == identityAgain, "IUnknown identity");

    /* Fail returns the given HRESULT and sets error information, which GetErrorInfo then takes. */
    hr = counter->lpVtbl->Fail(counter, E_ABORT);
    CHECK(hr == E_ABORT, "Fail");
    hr = GetErrorInfo(0, &error);
    CHECK(hr == S_OK && error != NULL, "GetErrorInfo");
    /* Describe's BSTR is freed before text is reused for the description. */
    SysFreeString(text);
    text = NULL;
    hr = error->lpVtbl->GetDescription(error, &text);
    /* Prefixing u"" makes the macro's plain string literal a UTF-16 literal. */
    CHECK(hr == S_OK && equalsText(text, u"" ORVANE_TEST_COUNTER_FAILURE), "GetDescription");

    value.vt = VT_I4;
    value.lVal = total;
    /* The same VARIANT serves as source and destination, turning the I4 42 into the BSTR "42". */
    hr = VariantChangeType(&value, &value, 0, VT_BSTR);
    CHECK(hr == S_OK && value.vt == VT_BSTR && equalsText(value.bstrVal, u"42"),
          "VariantChangeType");

    /* Each pointer is released and set to NULL so the cleanup at done does not release it again. */
    identityAgain->lpVtbl->Release(identityAgain);
    identityAgain = NULL;
    identity->lpVtbl->Release(identity);
    identity = NULL;
    remaining = counter->lpVtbl->Release(counter);
    counter = NULL;
    /* A result of 0 shows the client held the last reference to the counter. */
    CHECK(remaining == 0, "the last Release");
    succeeded = 1;

/* Success also falls through here. VariantClear frees the converted BSTR, and error is released
   only here. */
done:
    VariantClear(&value);
    SysFreeString(text);
    if (error != NULL) error->lpVtbl->Release(error);
    if (identityAgain != NULL) identityAgain->lpVtbl->Release(identityAgain);
    if (identity != NULL) identity->lpVtbl->Release(identity);
    if (counter != NULL) counter->lpVtbl->Release(counter);
    return succeeded;
}
