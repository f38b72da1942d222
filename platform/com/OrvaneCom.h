/*
 * OrvaneCom.h: the COM binary interface and runtime of Orvane, for C and C++.
 *
 * Hosts and in-process servers both include this header and link liborvanecom.so. It declares
 * the base types (GUID, HRESULT, BSTR, VARIANT, SAFEARRAY, ...), the core interfaces
 * (IUnknown, IClassFactory, IDispatch, ISupportErrorInfo, IErrorInfo, ICreateErrorInfo) and the
 * runtime functions, all under their Windows names and with the Windows x86-64 layout, so that
 * a client written in any language can drive an Orvane object as it would on Windows.
 *
 * Type information (ITypeInfo, ITypeLib), dispatch helpers and connection points are declared
 * in OrvaneAutomation.h. C++ conveniences (ComPtr, BString, ComObject) have their own headers.
 *
 * Conventions that differ from the Windows headers:
 *  - OLECHAR is char16_t (UTF-16, as on Windows); LONG and ULONG are 32 bits, as on Windows.
 *  - Only single-threaded apartments exist, and only in-process servers are activated. Server
 *    registration lives in our registry layer (HKEY_CLASSES_ROOT kept as a text file), and an
 *    InprocServer32 value names a shared library that is loaded with dlopen.
 *  - Locale identifiers: LOCALE_INVARIANT selects fixed formats (decimal point, "MM/dd/yyyy"
 *    dates, 24-hour "hh:mm:ss" times); every other LCID uses the process's current locale
 *    settings (see platform/text/LocaleSettings.h).
 */
#ifndef ORVANE_PLATFORM_COM_ORVANECOM_H
#define ORVANE_PLATFORM_COM_ORVANECOM_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#if !defined(__x86_64__) && !defined(__aarch64__)
#error "OrvaneCom.h describes the 64-bit Windows layout; build for a 64-bit target"
#endif

#ifdef __cplusplus
#define ORVANE_COM_EXTERN_C extern "C"
#else
#define ORVANE_COM_EXTERN_C extern
#endif

/* Marks the symbols that liborvanecom.so exports. */
#define ORVANE_COM_API ORVANE_COM_EXTERN_C __attribute__((visibility("default")))

/* ---------------------------------------------------------------------------------------------
 * Scalar types
 * ------------------------------------------------------------------------------------------ */

typedef int32_t HRESULT;
typedef int32_t SCODE;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef uint32_t DWORD;
typedef uint16_t WORD;
typedef uint16_t USHORT;
typedef int16_t SHORT;
typedef uint8_t BYTE;
typedef char CHAR;
typedef int INT;
typedef unsigned int UINT;
typedef int32_t BOOL;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef float FLOAT;
typedef double DOUBLE;
typedef void* PVOID;
typedef void* LPVOID;
typedef size_t SIZE_T;
typedef uint16_t VARTYPE;
typedef int16_t VARIANT_BOOL;
typedef int32_t DISPID;
typedef int32_t MEMBERID;
typedef uint32_t LCID;

/* Days since 30 December 1899; the fraction is the time of day. */
typedef double DATE;

typedef char16_t OLECHAR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;
/* A BSTR points at UTF-16 text preceded by a 4-byte byte length and followed by a NUL. */
typedef OLECHAR* BSTR;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

/* ---------------------------------------------------------------------------------------------
 * GUIDs
 * ------------------------------------------------------------------------------------------ */

typedef struct _GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
} GUID;

typedef GUID IID;
typedef GUID CLSID;

#ifdef __cplusplus
typedef const GUID& REFGUID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;
#else
typedef const GUID* REFGUID;
typedef const IID* REFIID;
typedef const CLSID* REFCLSID;
#endif

#ifdef __cplusplus
inline bool IsEqualGUID(REFGUID a, REFGUID b) { return memcmp(&a, &b, sizeof(GUID)) == 0; }
inline bool IsEqualIID(REFIID a, REFIID b) { return IsEqualGUID(a, b); }
inline bool IsEqualCLSID(REFCLSID a, REFCLSID b) { return IsEqualGUID(a, b); }
inline bool operator==(REFGUID a, REFGUID b) { return IsEqualGUID(a, b); }
#else
static inline int IsEqualGUID(REFGUID a, REFGUID b) { return memcmp(a, b, sizeof(GUID)) == 0; }
#define IsEqualIID(a, b) IsEqualGUID(a, b)
#define IsEqualCLSID(a, b) IsEqualGUID(a, b)
#endif

ORVANE_COM_API const GUID GUID_NULL;
#define IID_NULL GUID_NULL
#define CLSID_NULL GUID_NULL

/* ---------------------------------------------------------------------------------------------
 * HRESULT codes
 * ------------------------------------------------------------------------------------------ */

#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

#define SEVERITY_SUCCESS 0
#define SEVERITY_ERROR 1
#define FACILITY_NULL 0
#define FACILITY_RPC 1
#define FACILITY_DISPATCH 2
#define FACILITY_ITF 4
#define FACILITY_WIN32 7
#define MAKE_HRESULT(sev, fac, code) \
    ((HRESULT)(((uint32_t)(sev) << 31) | ((uint32_t)(fac) << 16) | ((uint32_t)(code))))
#define HRESULT_CODE(hr) ((hr)&0xFFFF)
#define HRESULT_FACILITY(hr) (((hr) >> 16) & 0x1FFF)
#define HRESULT_SEVERITY(hr) (((hr) >> 31) & 0x1)

/* Win32 error codes that the runtime reports through HRESULT_FROM_WIN32. */
#define ERROR_SUCCESS 0
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_ACCESS_DENIED 5
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_INVALID_DATA 13
#define ERROR_INVALID_PARAMETER 87
#define ERROR_MOD_NOT_FOUND 126
#define ERROR_PROC_NOT_FOUND 127

/* A Win32 error code as an HRESULT: 0 stays S_OK, anything else becomes a FACILITY_WIN32 error. */
#ifdef __cplusplus
inline constexpr HRESULT HRESULT_FROM_WIN32(uint32_t x)
#else
static inline HRESULT HRESULT_FROM_WIN32(uint32_t x)
#endif
{
    return (HRESULT)x <= 0 ? (HRESULT)x
                           : (HRESULT)((x & 0x0000FFFFu) | (FACILITY_WIN32 << 16) | 0x80000000u);
}

#define S_OK ((HRESULT)0)
#define S_FALSE ((HRESULT)1)
#define NOERROR S_OK

#define E_NOTIMPL ((HRESULT)0x80004001)
#define E_NOINTERFACE ((HRESULT)0x80004002)
#define E_POINTER ((HRESULT)0x80004003)
#define E_ABORT ((HRESULT)0x80004004)
#define E_FAIL ((HRESULT)0x80004005)
#define E_UNEXPECTED ((HRESULT)0x8000FFFF)
#define E_ACCESSDENIED ((HRESULT)0x80070005)
#define E_HANDLE ((HRESULT)0x80070006)
#define E_OUTOFMEMORY ((HRESULT)0x8007000E)
#define E_INVALIDARG ((HRESULT)0x80070057)

#define RPC_E_CHANGED_MODE ((HRESULT)0x80010106)

#define CLASS_E_NOAGGREGATION ((HRESULT)0x80040110)
#define CLASS_E_CLASSNOTAVAILABLE ((HRESULT)0x80040111)

#define REGDB_E_READREGDB ((HRESULT)0x80040150)
#define REGDB_E_WRITEREGDB ((HRESULT)0x80040151)
#define REGDB_E_KEYMISSING ((HRESULT)0x80040152)
#define REGDB_E_INVALIDVALUE ((HRESULT)0x80040153)
#define REGDB_E_CLASSNOTREG ((HRESULT)0x80040154)
#define REGDB_E_IIDNOTREG ((HRESULT)0x80040155)

#define CO_E_NOTINITIALIZED ((HRESULT)0x800401F0)
#define CO_E_ALREADYINITIALIZED ((HRESULT)0x800401F1)
#define CO_E_CANTDETERMINECLASS ((HRESULT)0x800401F2)
#define CO_E_CLASSSTRING ((HRESULT)0x800401F3)
#define CO_E_IIDSTRING ((HRESULT)0x800401F4)
#define CO_E_APPNOTFOUND ((HRESULT)0x800401F5)
#define CO_E_DLLNOTFOUND ((HRESULT)0x800401F8)
#define CO_E_ERRORINDLL ((HRESULT)0x800401F9)

#define SELFREG_E_TYPELIB ((HRESULT)0x80040200)
#define SELFREG_E_CLASS ((HRESULT)0x80040201)

#define CONNECT_E_NOCONNECTION ((HRESULT)0x80040200)
#define CONNECT_E_ADVISELIMIT ((HRESULT)0x80040201)
#define CONNECT_E_CANNOTCONNECT ((HRESULT)0x80040202)
#define CONNECT_E_OVERRIDDEN ((HRESULT)0x80040203)

#define DISP_E_UNKNOWNINTERFACE ((HRESULT)0x80020001)
#define DISP_E_MEMBERNOTFOUND ((HRESULT)0x80020003)
#define DISP_E_PARAMNOTFOUND ((HRESULT)0x80020004)
#define DISP_E_TYPEMISMATCH ((HRESULT)0x80020005)
#define DISP_E_UNKNOWNNAME ((HRESULT)0x80020006)
#define DISP_E_NONAMEDARGS ((HRESULT)0x80020007)
#define DISP_E_BADVARTYPE ((HRESULT)0x80020008)
#define DISP_E_EXCEPTION ((HRESULT)0x80020009)
#define DISP_E_OVERFLOW ((HRESULT)0x8002000A)
#define DISP_E_BADINDEX ((HRESULT)0x8002000B)
#define DISP_E_UNKNOWNLCID ((HRESULT)0x8002000C)
#define DISP_E_ARRAYISLOCKED ((HRESULT)0x8002000D)
#define DISP_E_BADPARAMCOUNT ((HRESULT)0x8002000E)
#define DISP_E_PARAMNOTOPTIONAL ((HRESULT)0x8002000F)
#define DISP_E_BADCALLEE ((HRESULT)0x80020010)
#define DISP_E_NOTACOLLECTION ((HRESULT)0x80020011)
#define DISP_E_DIVBYZERO ((HRESULT)0x80020012)
#define DISP_E_BUFFERTOOSMALL ((HRESULT)0x80020013)

#define TYPE_E_BUFFERTOOSMALL ((HRESULT)0x80028016)
#define TYPE_E_INVDATAREAD ((HRESULT)0x80028018)
#define TYPE_E_UNSUPFORMAT ((HRESULT)0x80028019)
#define TYPE_E_REGISTRYACCESS ((HRESULT)0x8002801C)
#define TYPE_E_LIBNOTREGISTERED ((HRESULT)0x8002801D)
#define TYPE_E_UNDEFINEDTYPE ((HRESULT)0x80028027)
#define TYPE_E_INVALIDSTATE ((HRESULT)0x80028029)
#define TYPE_E_WRONGTYPEKIND ((HRESULT)0x8002802A)
#define TYPE_E_ELEMENTNOTFOUND ((HRESULT)0x8002802B)
#define TYPE_E_AMBIGUOUSNAME ((HRESULT)0x8002802C)
#define TYPE_E_NAMECONFLICT ((HRESULT)0x8002802D)
#define TYPE_E_UNKNOWNLCID ((HRESULT)0x8002802E)
#define TYPE_E_BADMODULEKIND ((HRESULT)0x800288BD)
#define TYPE_E_TYPEMISMATCH ((HRESULT)0x80028CA0)
#define TYPE_E_OUTOFBOUNDS ((HRESULT)0x80028CA1)
#define TYPE_E_IOERROR ((HRESULT)0x80028CA2)
#define TYPE_E_CANTLOADLIBRARY ((HRESULT)0x80029C4A)

/* ---------------------------------------------------------------------------------------------
 * Locale identifiers (see the note at the top about what the runtime does with them)
 * ------------------------------------------------------------------------------------------ */

#define LOCALE_NEUTRAL 0x0000
#define LOCALE_INVARIANT 0x007F
#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_SYSTEM_DEFAULT 0x0800

/* ---------------------------------------------------------------------------------------------
 * Interface forward declarations
 * ------------------------------------------------------------------------------------------ */

typedef struct IUnknown IUnknown;
typedef struct IClassFactory IClassFactory;
typedef struct IDispatch IDispatch;
typedef struct ISupportErrorInfo ISupportErrorInfo;
typedef struct IErrorInfo IErrorInfo;
typedef struct ICreateErrorInfo ICreateErrorInfo;
typedef struct ITypeInfo ITypeInfo;     /* declared in OrvaneAutomation.h */
typedef struct IRecordInfo IRecordInfo; /* not provided: VT_RECORD is not supported */

typedef IUnknown* LPUNKNOWN;
typedef IDispatch* LPDISPATCH;

/* ---------------------------------------------------------------------------------------------
 * CY, DECIMAL
 * ------------------------------------------------------------------------------------------ */

/* Currency: a 64-bit integer scaled by 10000. */
typedef union tagCY {
    struct {
        ULONG Lo;
        LONG Hi;
    };
    LONGLONG int64;
} CY;

/* 96-bit integer with a power-of-ten scale (0..28) and a sign byte (DECIMAL_NEG). */
typedef struct tagDEC {
    USHORT wReserved;
    union {
        struct {
            BYTE scale;
            BYTE sign;
        };
        USHORT signscale;
    };
    ULONG Hi32;
    union {
        struct {
            ULONG Lo32;
            ULONG Mid32;
        };
        ULONGLONG Lo64;
    };
} DECIMAL;

#define DECIMAL_NEG ((BYTE)0x80)

/* ---------------------------------------------------------------------------------------------
 * SAFEARRAY
 * ------------------------------------------------------------------------------------------ */

typedef struct tagSAFEARRAYBOUND {
    ULONG cElements;
    LONG lLbound;
} SAFEARRAYBOUND;

/* rgsabound holds cDims entries, the last dimension first (rgsabound[cDims - 1] is dimension 1,
 * the first one given to SafeArrayCreate). Dimension 1 varies fastest in memory. */
typedef struct tagSAFEARRAY {
    USHORT cDims;
    USHORT fFeatures;
    ULONG cbElements;
    ULONG cLocks;
    PVOID pvData;
    SAFEARRAYBOUND rgsabound[1];
} SAFEARRAY;

#define FADF_AUTO 0x0001
#define FADF_STATIC 0x0002
#define FADF_EMBEDDED 0x0004
#define FADF_FIXEDSIZE 0x0010
#define FADF_RECORD 0x0020
#define FADF_HAVEIID 0x0040
#define FADF_HAVEVARTYPE 0x0080
#define FADF_BSTR 0x0100
#define FADF_UNKNOWN 0x0200
#define FADF_DISPATCH 0x0400
#define FADF_VARIANT 0x0800
#define FADF_RESERVED 0xF008

/* ---------------------------------------------------------------------------------------------
 * VARIANT
 * ------------------------------------------------------------------------------------------ */

enum VARENUM {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_DECIMAL = 14,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_INT = 22,
    VT_UINT = 23,
    VT_VOID = 24,
    VT_HRESULT = 25,
    VT_PTR = 26,
    VT_SAFEARRAY = 27,
    VT_CARRAY = 28,
    VT_USERDEFINED = 29,
    VT_LPSTR = 30,
    VT_LPWSTR = 31,
    VT_RECORD = 36,
    VT_INT_PTR = 37,
    VT_UINT_PTR = 38,
    VT_FILETIME = 64,
    VT_BLOB = 65,
    VT_STREAM = 66,
    VT_STORAGE = 67,
    VT_STREAMED_OBJECT = 68,
    VT_STORED_OBJECT = 69,
    VT_BLOB_OBJECT = 70,
    VT_CF = 71,
    VT_CLSID = 72,
    VT_VERSIONED_STREAM = 73,
    VT_BSTR_BLOB = 0x0FFF,
    VT_VECTOR = 0x1000,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
    VT_RESERVED = 0x8000,
    VT_ILLEGAL = 0xFFFF,
    VT_ILLEGALMASKED = 0x0FFF,
    VT_TYPEMASK = 0x0FFF
};

/*
 * 24 bytes: the type tag, three reserved words, and a 16-byte value (as wide as the record
 * pair pvRecord/pRecInfo). A DECIMAL overlays the
 * whole VARIANT; its first word (wReserved) is where vt lives.
 */
typedef struct tagVARIANT VARIANT;
typedef struct tagVARIANT VARIANTARG;

struct tagVARIANT {
    union {
        struct {
            VARTYPE vt;
            WORD wReserved1;
            WORD wReserved2;
            WORD wReserved3;
            union {
                LONGLONG llVal;
                LONG lVal;
                BYTE bVal;
                SHORT iVal;
                FLOAT fltVal;
                DOUBLE dblVal;
                VARIANT_BOOL boolVal;
                SCODE scode;
                CY cyVal;
                DATE date;
                BSTR bstrVal;
                IUnknown* punkVal;
                IDispatch* pdispVal;
                SAFEARRAY* parray;
                BYTE* pbVal;
                SHORT* piVal;
                LONG* plVal;
                LONGLONG* pllVal;
                FLOAT* pfltVal;
                DOUBLE* pdblVal;
                VARIANT_BOOL* pboolVal;
                SCODE* pscode;
                CY* pcyVal;
                DATE* pdate;
                BSTR* pbstrVal;
                IUnknown** ppunkVal;
                IDispatch** ppdispVal;
                SAFEARRAY** pparray;
                VARIANT* pvarVal;
                PVOID byref;
                CHAR cVal;
                USHORT uiVal;
                ULONG ulVal;
                ULONGLONG ullVal;
                INT intVal;
                UINT uintVal;
                DECIMAL* pdecVal;
                CHAR* pcVal;
                USHORT* puiVal;
                ULONG* pulVal;
                ULONGLONG* pullVal;
                INT* pintVal;
                UINT* puintVal;
                struct {
                    PVOID pvRecord;
                    IRecordInfo* pRecInfo;
                }; /* VT_RECORD: opaque here, the runtime does not handle records */
            };
        };
        DECIMAL decVal;
    };
};

/* Flags of VariantChangeType(Ex). */
#define VARIANT_NOVALUEPROP 0x01    /* do not ask an IDispatch source for its value property */
#define VARIANT_ALPHABOOL 0x02      /* VT_BOOL <-> VT_BSTR uses "True"/"False", not "-1"/"0" */
#define VARIANT_NOUSEROVERRIDE 0x04 /* accepted; our locale layer has no user overrides */
#define VARIANT_CALENDAR_HIJRI 0x08 /* not supported: conversions with it fail E_INVALIDARG */
#define VARIANT_LOCALBOOL 0x10      /* accepted; boolean names are always English */

/* ---------------------------------------------------------------------------------------------
 * Dispatch
 * ------------------------------------------------------------------------------------------ */

typedef struct tagDISPPARAMS {
    VARIANTARG* rgvarg; /* arguments in reverse order */
    DISPID* rgdispidNamedArgs;
    UINT cArgs;
    UINT cNamedArgs;
} DISPPARAMS;

typedef struct tagEXCEPINFO {
    WORD wCode;
    WORD wReserved;
    BSTR bstrSource;
    BSTR bstrDescription;
    BSTR bstrHelpFile;
    DWORD dwHelpContext;
    PVOID pvReserved;
    HRESULT (*pfnDeferredFillIn)(struct tagEXCEPINFO*);
    SCODE scode;
} EXCEPINFO;

#define DISPATCH_METHOD 0x1
#define DISPATCH_PROPERTYGET 0x2
#define DISPATCH_PROPERTYPUT 0x4
#define DISPATCH_PROPERTYPUTREF 0x8

#define DISPID_UNKNOWN ((DISPID)-1)
#define DISPID_VALUE ((DISPID)0)
#define DISPID_PROPERTYPUT ((DISPID)-3)
#define DISPID_NEWENUM ((DISPID)-4)
#define DISPID_EVALUATE ((DISPID)-5)
#define DISPID_CONSTRUCTOR ((DISPID)-6)
#define DISPID_DESTRUCTOR ((DISPID)-7)
#define DISPID_COLLECT ((DISPID)-8)

/* ---------------------------------------------------------------------------------------------
 * Activation constants and server entry points
 * ------------------------------------------------------------------------------------------ */

typedef enum tagCLSCTX {
    CLSCTX_INPROC_SERVER = 0x1,
    CLSCTX_INPROC_HANDLER = 0x2,
    CLSCTX_LOCAL_SERVER = 0x4,
    CLSCTX_REMOTE_SERVER = 0x10,
    CLSCTX_INPROC = 0x3,
    CLSCTX_SERVER = 0x15,
    CLSCTX_ALL = 0x17
} CLSCTX;

typedef enum tagCOINIT {
    COINIT_MULTITHREADED = 0x0,
    COINIT_APARTMENTTHREADED = 0x2,
    COINIT_DISABLE_OLE1DDE = 0x4,
    COINIT_SPEED_OVER_MEMORY = 0x8
} COINIT;

/* The entry points an in-process server library exports (with C linkage). */
typedef HRESULT (*LPFNGETCLASSOBJECT)(REFCLSID rclsid, REFIID riid, void** ppv);
typedef HRESULT (*LPFNCANUNLOADNOW)(void);
typedef HRESULT (*LPFNREGISTERSERVER)(void);
typedef HRESULT (*LPFNUNREGISTERSERVER)(void);

/* ---------------------------------------------------------------------------------------------
 * Interface identifiers
 * ------------------------------------------------------------------------------------------ */

ORVANE_COM_API const IID IID_IUnknown;          /* {00000000-0000-0000-C000-000000000046} */
ORVANE_COM_API const IID IID_IClassFactory;     /* {00000001-0000-0000-C000-000000000046} */
ORVANE_COM_API const IID IID_IDispatch;         /* {00020400-0000-0000-C000-000000000046} */
ORVANE_COM_API const IID IID_ISupportErrorInfo; /* {DF0B3D60-548F-101B-8E65-08002B2BD119} */
ORVANE_COM_API const IID IID_IErrorInfo;        /* {1CF2B120-547D-101B-8E65-08002B2BD119} */
ORVANE_COM_API const IID IID_ICreateErrorInfo;  /* {22F03340-547D-101B-8E65-08002B2BD119} */

/* ---------------------------------------------------------------------------------------------
 * Interfaces. In C++ each is a struct of pure virtual functions in vtable slot order (no
 * virtual destructor, so the Itanium ABI lays the vtable out exactly like the C struct); in C
 * it is a pointer to a struct of function pointers whose first argument is the object.
 * ------------------------------------------------------------------------------------------ */

#ifdef __cplusplus

struct IUnknown {
    virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
};

struct IClassFactory : public IUnknown {
    virtual HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) = 0;
    virtual HRESULT LockServer(BOOL fLock) = 0;
};

struct IDispatch : public IUnknown {
    virtual HRESULT GetTypeInfoCount(UINT* pctinfo) = 0;
    virtual HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) = 0;
    virtual HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                                  DISPID* rgDispId) = 0;
    virtual HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                           DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                           UINT* puArgErr) = 0;
};

struct ISupportErrorInfo : public IUnknown {
    virtual HRESULT InterfaceSupportsErrorInfo(REFIID riid) = 0;
};

struct IErrorInfo : public IUnknown {
    virtual HRESULT GetGUID(GUID* pGUID) = 0;
    virtual HRESULT GetSource(BSTR* pBstrSource) = 0;
    virtual HRESULT GetDescription(BSTR* pBstrDescription) = 0;
    virtual HRESULT GetHelpFile(BSTR* pBstrHelpFile) = 0;
    virtual HRESULT GetHelpContext(DWORD* pdwHelpContext) = 0;
};

struct ICreateErrorInfo : public IUnknown {
    virtual HRESULT SetGUID(REFGUID rguid) = 0;
    virtual HRESULT SetSource(LPOLESTR szSource) = 0;
    virtual HRESULT SetDescription(LPOLESTR szDescription) = 0;
    virtual HRESULT SetHelpFile(LPOLESTR szHelpFile) = 0;
    virtual HRESULT SetHelpContext(DWORD dwHelpContext) = 0;
};

#else /* C */

typedef struct IUnknownVtbl {
    HRESULT (*QueryInterface)(IUnknown* This, REFIID riid, void** ppvObject);
    ULONG (*AddRef)(IUnknown* This);
    ULONG (*Release)(IUnknown* This);
} IUnknownVtbl;
struct IUnknown {
    const struct IUnknownVtbl* lpVtbl;
};

typedef struct IClassFactoryVtbl {
    HRESULT (*QueryInterface)(IClassFactory* This, REFIID riid, void** ppvObject);
    ULONG (*AddRef)(IClassFactory* This);
    ULONG (*Release)(IClassFactory* This);
    HRESULT(*CreateInstance)
    (IClassFactory* This, IUnknown* pUnkOuter, REFIID riid, void** ppvObject);
    HRESULT (*LockServer)(IClassFactory* This, BOOL fLock);
} IClassFactoryVtbl;
struct IClassFactory {
    const struct IClassFactoryVtbl* lpVtbl;
};

typedef struct IDispatchVtbl {
    HRESULT (*QueryInterface)(IDispatch* This, REFIID riid, void** ppvObject);
    ULONG (*AddRef)(IDispatch* This);
    ULONG (*Release)(IDispatch* This);
    HRESULT (*GetTypeInfoCount)(IDispatch* This, UINT* pctinfo);
    HRESULT (*GetTypeInfo)(IDispatch* This, UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo);
    HRESULT(*GetIDsOfNames)
    (IDispatch* This, REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId);
    HRESULT(*Invoke)
    (IDispatch* This, DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
     DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr);
} IDispatchVtbl;
struct IDispatch {
    const struct IDispatchVtbl* lpVtbl;
};

typedef struct ISupportErrorInfoVtbl {
    HRESULT (*QueryInterface)(ISupportErrorInfo* This, REFIID riid, void** ppvObject);
    ULONG (*AddRef)(ISupportErrorInfo* This);
    ULONG (*Release)(ISupportErrorInfo* This);
    HRESULT (*InterfaceSupportsErrorInfo)(ISupportErrorInfo* This, REFIID riid);
} ISupportErrorInfoVtbl;
struct ISupportErrorInfo {
    const struct ISupportErrorInfoVtbl* lpVtbl;
};

typedef struct IErrorInfoVtbl {
    HRESULT (*QueryInterface)(IErrorInfo* This, REFIID riid, void** ppvObject);
    ULONG (*AddRef)(IErrorInfo* This);
    ULONG (*Release)(IErrorInfo* This);
    HRESULT (*GetGUID)(IErrorInfo* This, GUID* pGUID);
    HRESULT (*GetSource)(IErrorInfo* This, BSTR* pBstrSource);
    HRESULT (*GetDescription)(IErrorInfo* This, BSTR* pBstrDescription);
    HRESULT (*GetHelpFile)(IErrorInfo* This, BSTR* pBstrHelpFile);
    HRESULT (*GetHelpContext)(IErrorInfo* This, DWORD* pdwHelpContext);
} IErrorInfoVtbl;
struct IErrorInfo {
    const struct IErrorInfoVtbl* lpVtbl;
};

typedef struct ICreateErrorInfoVtbl {
    HRESULT (*QueryInterface)(ICreateErrorInfo* This, REFIID riid, void** ppvObject);
    ULONG (*AddRef)(ICreateErrorInfo* This);
    ULONG (*Release)(ICreateErrorInfo* This);
    HRESULT (*SetGUID)(ICreateErrorInfo* This, REFGUID rguid);
    HRESULT (*SetSource)(ICreateErrorInfo* This, LPOLESTR szSource);
    HRESULT (*SetDescription)(ICreateErrorInfo* This, LPOLESTR szDescription);
    HRESULT (*SetHelpFile)(ICreateErrorInfo* This, LPOLESTR szHelpFile);
    HRESULT (*SetHelpContext)(ICreateErrorInfo* This, DWORD dwHelpContext);
} ICreateErrorInfoVtbl;
struct ICreateErrorInfo {
    const struct ICreateErrorInfoVtbl* lpVtbl;
};

#endif /* __cplusplus */

/* =============================================================================================
 * Runtime functions
 * ========================================================================================== */

/* ---- Task memory: the allocator for memory handed between caller and callee. -------------- */

ORVANE_COM_API void* CoTaskMemAlloc(SIZE_T cb);
/* Like realloc; a null pv allocates, cb 0 frees and returns null. */
ORVANE_COM_API void* CoTaskMemRealloc(void* pv, SIZE_T cb);
ORVANE_COM_API void CoTaskMemFree(void* pv); /* null is ignored */

/* ---- BSTR -------------------------------------------------------------------------------- */

/* Copies a NUL-terminated string; null gives null. */
ORVANE_COM_API BSTR SysAllocString(const OLECHAR* psz);
/* Allocates ui characters (plus the terminating NUL), copying them from strIn when it is not
 * null (the text may hold embedded NULs); the content is zero-filled when strIn is null. */
ORVANE_COM_API BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui);
/* Allocates len bytes followed by a NUL character, copying them from psz when it is not null
 * (zero-filled otherwise): a BSTR of raw bytes whose SysStringLen is len / 2. */
ORVANE_COM_API BSTR SysAllocStringByteLen(const char* psz, UINT len);
/* Replaces *pbstr by a copy of psz (null gives null); returns FALSE when out of memory, in
 * which case *pbstr is unchanged. psz may point into *pbstr. */
ORVANE_COM_API INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz);
ORVANE_COM_API INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len);
ORVANE_COM_API void SysFreeString(BSTR bstrString); /* null is ignored */
/* Length in characters / bytes; 0 for null. */
ORVANE_COM_API UINT SysStringLen(BSTR pbstr);
ORVANE_COM_API UINT SysStringByteLen(BSTR bstr);

/* ---- GUID text: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hex. ---------------- */

/* Writes the 38 characters and a NUL into lpsz; returns 39, or 0 when cchMax is too small. */
ORVANE_COM_API int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax);
/* Allocates the text with CoTaskMemAlloc; the caller frees it with CoTaskMemFree. */
ORVANE_COM_API HRESULT StringFromCLSID(REFCLSID rclsid, LPOLESTR* lplpsz);
ORVANE_COM_API HRESULT StringFromIID(REFIID rclsid, LPOLESTR* lplpsz);
/* Parses a braced GUID (hex digits of either case). CLSIDFromString also accepts a ProgID,
 * which it looks up as CLSIDFromProgID does. A null string gives GUID_NULL. Malformed text gives
 * CO_E_CLASSSTRING (CO_E_IIDSTRING for IIDFromString) and *pclsid set to GUID_NULL. */
ORVANE_COM_API HRESULT CLSIDFromString(LPCOLESTR lpsz, CLSID* pclsid);
ORVANE_COM_API HRESULT IIDFromString(LPCOLESTR lpsz, IID* lpiid);

/* ---- VARIANT ----------------------------------------------------------------------------- */

/* Sets vt to VT_EMPTY (the value is left as it is). */
ORVANE_COM_API void VariantInit(VARIANTARG* pvarg);
/* Frees what the variant owns (BSTR, interface reference, SAFEARRAY; nothing for VT_BYREF)
 * and sets it to VT_EMPTY. DISP_E_BADVARTYPE for a tag it does not know (left unchanged). */
ORVANE_COM_API HRESULT VariantClear(VARIANTARG* pvarg);
/* Clears pvargDest and copies pvargSrc into it: BSTRs and arrays deep-copied, interfaces
 * AddRef'd, VT_BYREF copied as the reference. pvargDest may equal pvargSrc (then nothing
 * happens). */
ORVANE_COM_API HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc);
/* As VariantCopy, but a VT_BYREF source is copied as the value it refers to (a VT_VARIANT
 * reference is followed once). */
ORVANE_COM_API HRESULT VariantCopyInd(VARIANT* pvarDest, const VARIANTARG* pvargSrc);
/*
 * Converts pvarSrc to type vt into pvargDest (which may be the same variant; on failure the
 * destination is left unchanged). Supported: VT_EMPTY, VT_NULL, VT_I1, VT_UI1, VT_I2, VT_UI2,
 * VT_I4, VT_UI4, VT_I8, VT_UI8, VT_INT, VT_UINT, VT_R4, VT_R8, VT_CY, VT_DATE, VT_BOOL, VT_BSTR,
 * VT_ERROR, VT_DECIMAL, VT_UNKNOWN, VT_DISPATCH, from a source of any of those types or a
 * VT_BYREF to one; an array converts only to its own type (a copy).
 *  - Integers, currency, DECIMAL and text convert exactly (never through a double). Rounding
 *    to an integer or to currency's 4 decimals is half to even; out of range gives
 *    DISP_E_OVERFLOW.
 *  - Text to number accepts blanks around the value, a sign, the locale's thousands separator
 *    between digits of the integer part (a plain space too where the locale groups with a
 *    no-break space), the locale's decimal separator and an exponent (e or E); anything else
 *    gives DISP_E_TYPEMISMATCH. "NaN" and "Infinity" read as such for VT_R4/VT_R8.
 *  - VT_R4/VT_R8 to text give the shortest text that reads back to the same float/double,
 *    with the locale's decimal separator, no thousands separators, in fixed notation for
 *    decimal exponents -5 to 14 (6 for VT_R4) and as "1.5E+20" beyond. Integers, currency and
 *    DECIMAL print in fixed notation.
 *  - Dates to text use the locale's short date format and long time format: a whole day
 *    prints the date only; a date part of 0 (30 December 1899) prints the time only. Text to
 *    date accepts a date, a time, or a date and a time: the date as three numbers in the order
 *    of the locale's short date format, separated by its date separator, '/', '-' or '.' (a
 *    first number of 3 or 4 digits means year-month-day); two-digit years 00-29 are 20xx,
 *    30-99 are 19xx; the time as h:mm[:ss] with an optional AM/PM. Dates outside 1 January 100
 *    to 31 December 9999 give DISP_E_OVERFLOW.
 *  - VT_BOOL to text is "-1"/"0", or "True"/"False" with VARIANT_ALPHABOOL; text to VT_BOOL
 *    also accepts "True"/"False" in any case. True to a signed number is -1, to an unsigned
 *    integer its largest value (all bits set); any non-zero number is True.
 *  - VT_EMPTY converts to 0, "" or VARIANT_FALSE, and to VT_NULL. Any value converts to
 *    VT_EMPTY (the value is dropped). VT_NULL converts only to VT_NULL or VT_EMPTY; anything
 *    else gives DISP_E_TYPEMISMATCH.
 *  - VT_ERROR converts to VT_I4, VT_UI4, VT_INT and VT_UINT, and from the integer types of
 *    32 bits or less (the code's bits are kept).
 *  - A VT_DISPATCH source converts through its DISPID_VALUE property (an Invoke with
 *    DISPATCH_PROPERTYGET; an exception it reports becomes the thread's error information),
 *    unless VARIANT_NOVALUEPROP is given. VT_DISPATCH to VT_UNKNOWN shares the pointer;
 *    VT_UNKNOWN to VT_DISPATCH asks QueryInterface(IID_IDispatch).
 *  Unsupported pairs give DISP_E_TYPEMISMATCH; an unknown vt gives DISP_E_BADVARTYPE.
 *  VariantChangeType uses the process's current locale settings, as VariantChangeTypeEx with
 *  LOCALE_USER_DEFAULT does.
 */
ORVANE_COM_API HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc,
                                         USHORT wFlags, VARTYPE vt);
ORVANE_COM_API HRESULT VariantChangeTypeEx(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc,
                                           LCID lcid, USHORT wFlags, VARTYPE vt);

/* ---- SAFEARRAY --------------------------------------------------------------------------- */
/*
 * Element types: VT_I1, VT_UI1, VT_I2, VT_UI2, VT_I4, VT_UI4, VT_I8, VT_UI8, VT_INT, VT_UINT,
 * VT_R4, VT_R8, VT_CY, VT_DATE, VT_BOOL, VT_ERROR, VT_BSTR, VT_VARIANT, VT_UNKNOWN, VT_DISPATCH,
 * VT_DECIMAL. Up to 64 dimensions; the data must fit in 2 GiB. Index vectors list dimension 1
 * first (rgIndices[0] indexes the first dimension given to SafeArrayCreate), and every index is
 * checked against its bounds (DISP_E_BADINDEX). Elements start zeroed (VT_EMPTY, null).
 */
ORVANE_COM_API SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, const SAFEARRAYBOUND* rgsabound);
ORVANE_COM_API SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements);
/* Frees the elements (BSTRs, VARIANTs, interface references) and the array; fails with
 * DISP_E_ARRAYISLOCKED while the array is locked. Null is S_OK. */
ORVANE_COM_API HRESULT SafeArrayDestroy(SAFEARRAY* psa);
ORVANE_COM_API UINT SafeArrayGetDim(SAFEARRAY* psa);
ORVANE_COM_API UINT SafeArrayGetElemsize(SAFEARRAY* psa);
/* nDim counts from 1 (the leftmost dimension); DISP_E_BADINDEX when out of range. */
ORVANE_COM_API HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound);
ORVANE_COM_API HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound);
ORVANE_COM_API HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt);
ORVANE_COM_API HRESULT SafeArrayLock(SAFEARRAY* psa);
/* E_UNEXPECTED when the array is not locked. */
ORVANE_COM_API HRESULT SafeArrayUnlock(SAFEARRAY* psa);
/* Locks the array and hands out its data pointer. */
ORVANE_COM_API HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData);
ORVANE_COM_API HRESULT SafeArrayUnaccessData(SAFEARRAY* psa);
/* Copies one element out: a BSTR as a new BSTR, a VARIANT through VariantCopy, an interface
 * AddRef'd. The caller owns the copy; a VARIANT destination is taken as uninitialised. */
ORVANE_COM_API HRESULT SafeArrayGetElement(SAFEARRAY* psa, const LONG* rgIndices, void* pv);
/* Stores a copy of the value pv points at (for VT_BSTR, VT_UNKNOWN and VT_DISPATCH arrays pv
 * is the BSTR or interface pointer itself, as on Windows), releasing the old element. On any
 * error the array is unchanged. */
ORVANE_COM_API HRESULT SafeArrayPutElement(SAFEARRAY* psa, const LONG* rgIndices, void* pv);
/* Deep copy of the array and its elements; a null psa gives a null copy and S_OK. */
ORVANE_COM_API HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut);
/* Address of an element inside the data block; the array should be locked while it is used. */
ORVANE_COM_API HRESULT SafeArrayPtrOfIndex(SAFEARRAY* psa, const LONG* rgIndices, void** ppvData);

/* ---- Error information (one slot per thread) -------------------------------------------- */

/* A new error object implementing ICreateErrorInfo and IErrorInfo (all fields empty). */
ORVANE_COM_API HRESULT CreateErrorInfo(ICreateErrorInfo** pperrinfo);
/* Replaces the calling thread's error object (AddRef'ing perrinfo, releasing the old one); null
 * clears it. dwReserved must be 0. */
ORVANE_COM_API HRESULT SetErrorInfo(ULONG dwReserved, IErrorInfo* perrinfo);
/* Hands the calling thread's error object to the caller (who releases it) and clears the slot;
 * S_FALSE and null when there is none. */
ORVANE_COM_API HRESULT GetErrorInfo(ULONG dwReserved, IErrorInfo** pperrinfo);

/* ---- Apartments and activation ----------------------------------------------------------- */

/* Enters the single-threaded apartment: S_OK the first time on a thread, S_FALSE when the
 * thread is already initialised (each successful call needs a CoUninitialize). pvReserved must
 * be null. A multithreaded request gives RPC_E_CHANGED_MODE: only single-threaded apartments
 * exist here. */
ORVANE_COM_API HRESULT CoInitialize(LPVOID pvReserved);
ORVANE_COM_API HRESULT CoInitializeEx(LPVOID pvReserved, DWORD dwCoInit);
ORVANE_COM_API void CoUninitialize(void);

/* HKEY_CLASSES_ROOT\<ProgID>\CLSID (default value), or a braced CLSID string; CO_E_CLASSSTRING
 * when the ProgID is unknown or its value malformed. Works without CoInitialize. */
ORVANE_COM_API HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, CLSID* lpclsid);
/* HKEY_CLASSES_ROOT\CLSID\{...}\ProgID (default value), allocated with CoTaskMemAlloc;
 * REGDB_E_CLASSNOTREG when the class or its ProgID is not registered. */
ORVANE_COM_API HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* lplpszProgID);

/*
 * Gets a class object of an in-process server: HKEY_CLASSES_ROOT\CLSID\{...}\InprocServer32
 * (default value) names the library, which is loaded once (and kept, cached by path) and asked
 * through its DllGetClassObject. Needs CoInitialize on the calling thread (CO_E_NOTINITIALIZED).
 * dwClsContext must include CLSCTX_INPROC_SERVER, else REGDB_E_CLASSNOTREG; pServerInfo must be
 * null. REGDB_E_CLASSNOTREG when the class is not registered, CO_E_DLLNOTFOUND when the library
 * will not load (the loader's message is set as error information), CO_E_ERRORINDLL when it
 * lacks DllGetClassObject.
 */
ORVANE_COM_API HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, LPVOID pServerInfo,
                                        REFIID riid, LPVOID* ppv);
/* CoGetClassObject, IClassFactory::CreateInstance, release of the class object. */
ORVANE_COM_API HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext,
                                        REFIID riid, LPVOID* ppv);
/* Asks every loaded server library's DllCanUnloadNow and unloads those that answer S_OK. */
ORVANE_COM_API void CoFreeUnusedLibraries(void);

#endif /* ORVANE_PLATFORM_COM_ORVANECOM_H */
