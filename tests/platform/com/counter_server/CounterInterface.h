/*
 * CounterInterface.h: the interface of the in-process test server (liborvane_com_test_server),
 * for C and C++ clients. The server's one class, OrvaneTest.Counter, adds numbers, describes
 * itself in a BSTR and can fail on request with error information (ISupportErrorInfo).
 */
#ifndef ORVANE_TESTS_COM_COUNTERINTERFACE_H
#define ORVANE_TESTS_COM_COUNTERINTERFACE_H

#include "platform/com/OrvaneCom.h"

/* {6A3E1C52-8D0B-4F7E-9B21-3C5D7E9F1A04} */
static const CLSID CLSID_OrvaneTestCounter = {
    0x6A3E1C52, 0x8D0B, 0x4F7E, {0x9B, 0x21, 0x3C, 0x5D, 0x7E, 0x9F, 0x1A, 0x04}};
/* {0F4B2D61-7C3A-4E58-A1D9-5B6C8E0F2B13} */
static const IID IID_ICounter = {
    0x0F4B2D61, 0x7C3A, 0x4E58, {0xA1, 0xD9, 0x5B, 0x6C, 0x8E, 0x0F, 0x2B, 0x13}};

#define ORVANE_TEST_COUNTER_PROGID "OrvaneTest.Counter"
#define ORVANE_TEST_COUNTER_PROGID_VERSIONED "OrvaneTest.Counter.1"
/* The description Fail leaves in the error information, and its source. */
#define ORVANE_TEST_COUNTER_FAILURE "The counter failed on request"
#define ORVANE_TEST_COUNTER_SOURCE "OrvaneTest.Counter"

typedef struct ICounter ICounter;

#ifdef __cplusplus

struct ICounter : public IUnknown {
    // Adds `amount` to the total; DISP_E_OVERFLOW when the total would leave the LONG range.
    virtual HRESULT Add(LONG amount) = 0;
    virtual HRESULT GetTotal(LONG* total) = 0;
    // "Counter total: N" in a new BSTR the caller frees.
    virtual HRESULT Describe(BSTR* text) = 0;
    // Fails with `code` (a failure code) after setting error information.
    virtual HRESULT Fail(HRESULT code) = 0;
};

#else

typedef struct ICounterVtbl {
    HRESULT (*QueryInterface)(ICounter* This, REFIID riid, void** ppvObject);
    ULONG (*AddRef)(ICounter* This);
    ULONG (*Release)(ICounter* This);
    HRESULT (*Add)(ICounter* This, LONG amount);
    HRESULT (*GetTotal)(ICounter* This, LONG* total);
    HRESULT (*Describe)(ICounter* This, BSTR* text);
    HRESULT (*Fail)(ICounter* This, HRESULT code);
} ICounterVtbl;
struct ICounter {
    const struct ICounterVtbl* lpVtbl;
};

#endif

#endif /* ORVANE_TESTS_COM_COUNTERINTERFACE_H */
