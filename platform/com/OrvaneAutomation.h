/*
 * OrvaneAutomation.h: type information, dispatch helpers, type-library registration and
 * connection points of the Orvane COM runtime, for C and C++.
 *
 * Declares, under their Windows names and with the Windows x86-64 layout, the type-description
 * structures (TYPEATTR, FUNCDESC, ELEMDESC, ...), the interfaces ITypeInfo, ITypeLib,
 * ITypeComp, IProvideClassInfo, IConnectionPointContainer, IConnectionPoint, IEnumConnections
 * and IEnumConnectionPoints, and the C functions DispGetIDsOfNames, DispInvoke, DispGetParam,
 * CreateStdDispatch, RegisterTypeLib and UnRegisterTypeLib.
 *
 * Type libraries are not read from .tlb files: a server describes its library in C++
 * (platform/com/TypeLibraryDescription.h) and gets real ITypeLib/ITypeInfo objects over it.
 * C++ helpers for servers: TypeInfoDispatcher.h (IDispatch through ITypeInfo) and
 * ConnectionPoints.h (IConnectionPointContainer and IConnectionPoint).
 *
 * How these type-information objects behave where Windows leaves a choice:
 *  - The dispatch side (TKIND_DISPATCH) of a dual interface lists the seven IUnknown and
 *    IDispatch members first (restricted, memids 0x60000000...) and then its own members in
 *    their dispatch form: the HRESULT is hidden and an [out, retval] parameter becomes the
 *    result type. Its cbSizeVft is that of IDispatch (56), since it is called through
 *    IDispatch. The interface side (TKIND_INTERFACE, reached with GetRefTypeOfImplType(-1))
 *    lists only its own members, in vtable order, and its cbSizeVft is 56 + 8 per member.
 *    GetRefTypeOfImplType(-1) on the interface side leads back to the dispatch side.
 *  - A pure dispinterface lists only its own members (FUNC_DISPATCH, oVft 0). Both derive
 *    (implemented type 0) from IDispatch, described with IUnknown by a built-in library
 *    "stdole" 2.0, in which GUID*, DISPPARAMS* and EXCEPINFO* parameters appear as void*.
 *  - A library and all its type infos share one reference count: any of them keeps the
 *    library alive.
 *  - ITypeInfo::GetTypeComp and ITypeLib::GetTypeComp return E_NOTIMPL: no binding by
 *    ITypeComp is offered. GetDllEntry and AddressOfMember return TYPE_E_BADMODULEKIND, as
 *    for every type that is not a module; GetMops returns a null BSTR; GetVarDesc finds no
 *    variables (TYPE_E_ELEMENTNOTFOUND), since the libraries hold none.
 *  - IsName and FindName ignore lHashVal and compare names ignoring case.
 *  - ITypeInfo::Invoke: see the comment at DispInvoke.
 */
#ifndef ORVANE_PLATFORM_COM_ORVANEAUTOMATION_H
#define ORVANE_PLATFORM_COM_ORVANEAUTOMATION_H

#include "platform/com/OrvaneCom.h"

#ifdef __cplusplus
/* Marks the C++ classes and functions of the automation helpers that liborvanecom.so exports. */
#ifndef ORVANE_COM_CPP_API
#define ORVANE_COM_CPP_API __attribute__((visibility("default")))
#endif
#endif

/* ---------------------------------------------------------------------------------------------
 * Type description
 * ------------------------------------------------------------------------------------------ */

typedef DWORD HREFTYPE;

#define MEMBERID_NIL DISPID_UNKNOWN
#define ID_DEFAULTINST (-2)

typedef enum tagTYPEKIND {
    TKIND_ENUM = 0,
    TKIND_RECORD = 1,
    TKIND_MODULE = 2,
    TKIND_INTERFACE = 3,
    TKIND_DISPATCH = 4,
    TKIND_COCLASS = 5,
    TKIND_ALIAS = 6,
    TKIND_UNION = 7,
    TKIND_MAX = 8
} TYPEKIND;

typedef enum tagFUNCKIND {
    FUNC_VIRTUAL = 0,
    FUNC_PUREVIRTUAL = 1,
    FUNC_NONVIRTUAL = 2,
    FUNC_STATIC = 3,
    FUNC_DISPATCH = 4
} FUNCKIND;

typedef enum tagINVOKEKIND {
    INVOKE_FUNC = 1,
    INVOKE_PROPERTYGET = 2,
    INVOKE_PROPERTYPUT = 4,
    INVOKE_PROPERTYPUTREF = 8
} INVOKEKIND;

typedef enum tagCALLCONV {
    CC_FASTCALL = 0,
    CC_CDECL = 1,
    CC_MSCPASCAL = 2,
    CC_PASCAL = CC_MSCPASCAL,
    CC_MACPASCAL = 3,
    CC_STDCALL = 4,
    CC_FPFASTCALL = 5,
    CC_SYSCALL = 6,
    CC_MPWCDECL = 7,
    CC_MPWPASCAL = 8,
    CC_MAX = 9
} CALLCONV;

typedef enum tagSYSKIND { SYS_WIN16 = 0, SYS_WIN32 = 1, SYS_MAC = 2, SYS_WIN64 = 3 } SYSKIND;

typedef enum tagVARKIND {
    VAR_PERINSTANCE = 0,
    VAR_STATIC = 1,
    VAR_CONST = 2,
    VAR_DISPATCH = 3
} VARKIND;

typedef enum tagDESCKIND {
    DESCKIND_NONE = 0,
    DESCKIND_FUNCDESC = 1,
    DESCKIND_VARDESC = 2,
    DESCKIND_TYPECOMP = 3,
    DESCKIND_IMPLICITAPPOBJ = 4,
    DESCKIND_MAX = 5
} DESCKIND;

/* TYPEATTR.wTypeFlags */
#define TYPEFLAG_FAPPOBJECT 0x0001
#define TYPEFLAG_FCANCREATE 0x0002
#define TYPEFLAG_FLICENSED 0x0004
#define TYPEFLAG_FPREDECLID 0x0008
#define TYPEFLAG_FHIDDEN 0x0010
#define TYPEFLAG_FCONTROL 0x0020
#define TYPEFLAG_FDUAL 0x0040
#define TYPEFLAG_FNONEXTENSIBLE 0x0080
#define TYPEFLAG_FOLEAUTOMATION 0x0100
#define TYPEFLAG_FRESTRICTED 0x0200
#define TYPEFLAG_FAGGREGATABLE 0x0400
#define TYPEFLAG_FREPLACEABLE 0x0800
#define TYPEFLAG_FDISPATCHABLE 0x1000
#define TYPEFLAG_FREVERSEBIND 0x2000
#define TYPEFLAG_FPROXY 0x4000

/* FUNCDESC.wFuncFlags */
#define FUNCFLAG_FRESTRICTED 0x0001
#define FUNCFLAG_FSOURCE 0x0002
#define FUNCFLAG_FBINDABLE 0x0004
#define FUNCFLAG_FREQUESTEDIT 0x0008
#define FUNCFLAG_FDISPLAYBIND 0x0010
#define FUNCFLAG_FDEFAULTBIND 0x0020
#define FUNCFLAG_FHIDDEN 0x0040
#define FUNCFLAG_FUSESGETLASTERROR 0x0080
#define FUNCFLAG_FDEFAULTCOLLELEM 0x0100
#define FUNCFLAG_FUIDEFAULT 0x0200
#define FUNCFLAG_FNONBROWSABLE 0x0400
#define FUNCFLAG_FREPLACEABLE 0x0800
#define FUNCFLAG_FIMMEDIATEBIND 0x1000

/* VARDESC.wVarFlags */
#define VARFLAG_FREADONLY 0x0001
#define VARFLAG_FSOURCE 0x0002
#define VARFLAG_FBINDABLE 0x0004
#define VARFLAG_FREQUESTEDIT 0x0008
#define VARFLAG_FDISPLAYBIND 0x0010
#define VARFLAG_FDEFAULTBIND 0x0020
#define VARFLAG_FHIDDEN 0x0040
#define VARFLAG_FRESTRICTED 0x0080
#define VARFLAG_FDEFAULTCOLLELEM 0x0100
#define VARFLAG_FUIDEFAULT 0x0200
#define VARFLAG_FNONBROWSABLE 0x0400
#define VARFLAG_FREPLACEABLE 0x0800
#define VARFLAG_FIMMEDIATEBIND 0x1000

/* ITypeInfo::GetImplTypeFlags */
#define IMPLTYPEFLAG_FDEFAULT 0x1
#define IMPLTYPEFLAG_FSOURCE 0x2
#define IMPLTYPEFLAG_FRESTRICTED 0x4
#define IMPLTYPEFLAG_FDEFAULTVTABLE 0x8

/* PARAMDESC.wParamFlags */
#define PARAMFLAG_NONE 0x00
#define PARAMFLAG_FIN 0x01
#define PARAMFLAG_FOUT 0x02
#define PARAMFLAG_FLCID 0x04
#define PARAMFLAG_FRETVAL 0x08
#define PARAMFLAG_FOPT 0x10
#define PARAMFLAG_FHASDEFAULT 0x20
#define PARAMFLAG_FHASCUSTDATA 0x40

/* IDLDESC.wIDLFlags */
#define IDLFLAG_NONE PARAMFLAG_NONE
#define IDLFLAG_FIN PARAMFLAG_FIN
#define IDLFLAG_FOUT PARAMFLAG_FOUT
#define IDLFLAG_FLCID PARAMFLAG_FLCID
#define IDLFLAG_FRETVAL PARAMFLAG_FRETVAL

/* TLIBATTR.wLibFlags */
#define LIBFLAG_FRESTRICTED 0x1
#define LIBFLAG_FCONTROL 0x2
#define LIBFLAG_FHIDDEN 0x4
#define LIBFLAG_FHASDISKIMAGE 0x8

struct tagARRAYDESC;

/* A type: vt, and for VT_PTR and VT_SAFEARRAY the pointed-to or element type, for
 * VT_CARRAY an array description, for VT_USERDEFINED a reference for GetRefTypeInfo. */
typedef struct tagTYPEDESC {
    union {
        struct tagTYPEDESC* lptdesc;
        struct tagARRAYDESC* lpadesc;
        HREFTYPE hreftype;
    };
    VARTYPE vt;
} TYPEDESC;

typedef struct tagARRAYDESC {
    TYPEDESC tdescElem;
    USHORT cDims;
    SAFEARRAYBOUND rgbounds[1];
} ARRAYDESC;

typedef struct tagIDLDESC {
    uintptr_t dwReserved;
    USHORT wIDLFlags;
} IDLDESC;

/* The default value of a PARAMFLAG_FHASDEFAULT parameter; cBytes is the size of the struct. */
typedef struct tagPARAMDESCEX {
    ULONG cBytes;
    VARIANTARG varDefaultValue;
} PARAMDESCEX;
typedef PARAMDESCEX* LPPARAMDESCEX;

typedef struct tagPARAMDESC {
    LPPARAMDESCEX pparamdescex;
    USHORT wParamFlags;
} PARAMDESC;

typedef struct tagELEMDESC {
    TYPEDESC tdesc;
    union {
        IDLDESC idldesc;
        PARAMDESC paramdesc;
    };
} ELEMDESC;

typedef struct tagTYPEATTR {
    GUID guid;
    LCID lcid;
    DWORD dwReserved;
    MEMBERID memidConstructor;
    MEMBERID memidDestructor;
    LPOLESTR lpstrSchema;
    ULONG cbSizeInstance;
    TYPEKIND typekind;
    WORD cFuncs;
    WORD cVars;
    WORD cImplTypes;
    WORD cbSizeVft;
    WORD cbAlignment;
    WORD wTypeFlags;
    WORD wMajorVerNum;
    WORD wMinorVerNum;
    TYPEDESC tdescAlias;
    IDLDESC idldescType;
} TYPEATTR;

typedef struct tagFUNCDESC {
    MEMBERID memid;
    SCODE* lprgscode;
    ELEMDESC* lprgelemdescParam;
    FUNCKIND funckind;
    INVOKEKIND invkind;
    CALLCONV callconv;
    SHORT cParams;
    SHORT cParamsOpt;
    SHORT oVft;
    SHORT cScodes;
    ELEMDESC elemdescFunc;
    WORD wFuncFlags;
} FUNCDESC;

typedef struct tagVARDESC {
    MEMBERID memid;
    LPOLESTR lpstrSchema;
    union {
        ULONG oInst;
        VARIANT* lpvarValue;
    };
    ELEMDESC elemdescVar;
    WORD wVarFlags;
    VARKIND varkind;
} VARDESC;

typedef struct tagTLIBATTR {
    GUID guid;
    LCID lcid;
    SYSKIND syskind;
    WORD wMajorVerNum;
    WORD wMinorVerNum;
    WORD wLibFlags;
} TLIBATTR;

typedef struct ITypeLib ITypeLib;
typedef struct ITypeComp ITypeComp;
typedef struct IProvideClassInfo IProvideClassInfo;
typedef struct IConnectionPointContainer IConnectionPointContainer;
typedef struct IConnectionPoint IConnectionPoint;
typedef struct IEnumConnections IEnumConnections;
typedef struct IEnumConnectionPoints IEnumConnectionPoints;

typedef union tagBINDPTR {
    FUNCDESC* lpfuncdesc;
    VARDESC* lpvardesc;
    ITypeComp* lptcomp;
} BINDPTR;

/* One sink advised to a connection point. */
typedef struct tagCONNECTDATA {
    IUnknown* pUnk;
    DWORD dwCookie;
} CONNECTDATA;

/* ---------------------------------------------------------------------------------------------
 * Interface identifiers
 * ------------------------------------------------------------------------------------------ */

ORVANE_COM_API const IID IID_ITypeInfo;                 /* {00020401-0000-0000-C000-000000000046} */
ORVANE_COM_API const IID IID_ITypeLib;                  /* {00020402-0000-0000-C000-000000000046} */
ORVANE_COM_API const IID IID_ITypeComp;                 /* {00020403-0000-0000-C000-000000000046} */
ORVANE_COM_API const IID IID_IProvideClassInfo;         /* {B196B283-BAB4-101A-B69C-00AA00341D07} */
ORVANE_COM_API const IID IID_IConnectionPointContainer; /* {B196B284-BAB4-101A-B69C-00AA00341D07} */
ORVANE_COM_API const IID IID_IEnumConnectionPoints;     /* {B196B285-BAB4-101A-B69C-00AA00341D07} */
ORVANE_COM_API const IID IID_IConnectionPoint;          /* {B196B286-BAB4-101A-B69C-00AA00341D07} */
ORVANE_COM_API const IID IID_IEnumConnections;          /* {B196B287-BAB4-101A-B69C-00AA00341D07} */

/* ---------------------------------------------------------------------------------------------
 * Interfaces (slot order as on Windows; see OrvaneCom.h for the two forms)
 * ------------------------------------------------------------------------------------------ */

#ifdef __cplusplus

struct ITypeInfo : public IUnknown {
    virtual HRESULT GetTypeAttr(TYPEATTR** ppTypeAttr) = 0;
    virtual HRESULT GetTypeComp(ITypeComp** ppTComp) = 0;
    virtual HRESULT GetFuncDesc(UINT index, FUNCDESC** ppFuncDesc) = 0;
    virtual HRESULT GetVarDesc(UINT index, VARDESC** ppVarDesc) = 0;
    virtual HRESULT GetNames(MEMBERID memid, BSTR* rgBstrNames, UINT cMaxNames, UINT* pcNames) = 0;
    virtual HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* pRefType) = 0;
    virtual HRESULT GetImplTypeFlags(UINT index, INT* pImplTypeFlags) = 0;
    virtual HRESULT GetIDsOfNames(LPOLESTR* rgszNames, UINT cNames, MEMBERID* pMemId) = 0;
    virtual HRESULT Invoke(PVOID pvInstance, MEMBERID memid, WORD wFlags, DISPPARAMS* pDispParams,
                           VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) = 0;
    virtual HRESULT GetDocumentation(MEMBERID memid, BSTR* pBstrName, BSTR* pBstrDocString,
                                     DWORD* pdwHelpContext, BSTR* pBstrHelpFile) = 0;
    virtual HRESULT GetDllEntry(MEMBERID memid, INVOKEKIND invKind, BSTR* pBstrDllName,
                                BSTR* pBstrName, WORD* pwOrdinal) = 0;
    virtual HRESULT GetRefTypeInfo(HREFTYPE hRefType, ITypeInfo** ppTInfo) = 0;
    virtual HRESULT AddressOfMember(MEMBERID memid, INVOKEKIND invKind, PVOID* ppv) = 0;
    virtual HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, PVOID* ppvObj) = 0;
    virtual HRESULT GetMops(MEMBERID memid, BSTR* pBstrMops) = 0;
    virtual HRESULT GetContainingTypeLib(ITypeLib** ppTLib, UINT* pIndex) = 0;
    virtual void ReleaseTypeAttr(TYPEATTR* pTypeAttr) = 0;
    virtual void ReleaseFuncDesc(FUNCDESC* pFuncDesc) = 0;
    virtual void ReleaseVarDesc(VARDESC* pVarDesc) = 0;
};

struct ITypeLib : public IUnknown {
    virtual UINT GetTypeInfoCount() = 0;
    virtual HRESULT GetTypeInfo(UINT index, ITypeInfo** ppTInfo) = 0;
    virtual HRESULT GetTypeInfoType(UINT index, TYPEKIND* pTKind) = 0;
    virtual HRESULT GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** ppTinfo) = 0;
    virtual HRESULT GetLibAttr(TLIBATTR** ppTLibAttr) = 0;
    virtual HRESULT GetTypeComp(ITypeComp** ppTComp) = 0;
    virtual HRESULT GetDocumentation(INT index, BSTR* pBstrName, BSTR* pBstrDocString,
                                     DWORD* pdwHelpContext, BSTR* pBstrHelpFile) = 0;
    virtual HRESULT IsName(LPOLESTR szNameBuf, ULONG lHashVal, BOOL* pfName) = 0;
    virtual HRESULT FindName(LPOLESTR szNameBuf, ULONG lHashVal, ITypeInfo** ppTInfo,
                             MEMBERID* rgMemId, USHORT* pcFound) = 0;
    virtual void ReleaseTLibAttr(TLIBATTR* pTLibAttr) = 0;
};

/* Declared so that GetTypeComp has its slot type; no object of this runtime implements it. */
struct ITypeComp : public IUnknown {
    virtual HRESULT Bind(LPOLESTR szName, ULONG lHashVal, WORD wFlags, ITypeInfo** ppTInfo,
                         DESCKIND* pDescKind, BINDPTR* pBindPtr) = 0;
    virtual HRESULT BindType(LPOLESTR szName, ULONG lHashVal, ITypeInfo** ppTInfo,
                             ITypeComp** ppTComp) = 0;
};

struct IProvideClassInfo : public IUnknown {
    virtual HRESULT GetClassInfo(ITypeInfo** ppTI) = 0;
};

struct IConnectionPointContainer : public IUnknown {
    virtual HRESULT EnumConnectionPoints(IEnumConnectionPoints** ppEnum) = 0;
    virtual HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) = 0;
};

struct IConnectionPoint : public IUnknown {
    virtual HRESULT GetConnectionInterface(IID* pIID) = 0;
    virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** ppCPC) = 0;
    virtual HRESULT Advise(IUnknown* pUnkSink, DWORD* pdwCookie) = 0;
    virtual HRESULT Unadvise(DWORD dwCookie) = 0;
    virtual HRESULT EnumConnections(IEnumConnections** ppEnum) = 0;
};

struct IEnumConnections : public IUnknown {
    virtual HRESULT Next(ULONG cConnections, CONNECTDATA* rgcd, ULONG* pcFetched) = 0;
    virtual HRESULT Skip(ULONG cConnections) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumConnections** ppEnum) = 0;
};

struct IEnumConnectionPoints : public IUnknown {
    virtual HRESULT Next(ULONG cConnections, IConnectionPoint** ppCP, ULONG* pcFetched) = 0;
    virtual HRESULT Skip(ULONG cConnections) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumConnectionPoints** ppEnum) = 0;
};

#else /* C */

typedef struct ITypeInfoVtbl {
    HRESULT (*QueryInterface)(ITypeInfo* This, REFIID riid, void** ppvObject);
    ULONG (*AddRef)(ITypeInfo* This);
    ULONG (*Release)(ITypeInfo* This);
    HRESULT (*GetTypeAttr)(ITypeInfo* This, TYPEATTR** ppTypeAttr);
    HRESULT (*GetTypeComp)(ITypeInfo* This, ITypeComp** ppTComp);
    HRESULT (*GetFuncDesc)(ITypeInfo* This, UINT index, FUNCDESC** ppFuncDesc);
    HRESULT (*GetVarDesc)(ITypeInfo* This, UINT index, VARDESC** ppVarDesc);
    HRESULT(*GetNames)
    (ITypeInfo* This, MEMBERID memid, BSTR* rgBstrNames, UINT cMaxNames, UINT* pcNames);
    HRESULT (*GetRefTypeOfImplType)(ITypeInfo* This, UINT index, HREFTYPE* pRefType);
    HRESULT (*GetImplTypeFlags)(ITypeInfo* This, UINT index, INT* pImplTypeFlags);
    HRESULT (*GetIDsOfNames)(ITypeInfo* This, LPOLESTR* rgszNames, UINT cNames, MEMBERID* pMemId);
    HRESULT(*Invoke)
    (ITypeInfo* This, PVOID pvInstance, MEMBERID memid, WORD wFlags, DISPPARAMS* pDispParams,
     VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr);
    HRESULT(*GetDocumentation)
    (ITypeInfo* This, MEMBERID memid, BSTR* pBstrName, BSTR* pBstrDocString, DWORD* pdwHelpContext,
     BSTR* pBstrHelpFile);
    HRESULT(*GetDllEntry)
    (ITypeInfo* This, MEMBERID memid, INVOKEKIND invKind, BSTR* pBstrDllName, BSTR* pBstrName,
     WORD* pwOrdinal);
    HRESULT (*GetRefTypeInfo)(ITypeInfo* This, HREFTYPE hRefType, ITypeInfo** ppTInfo);
    HRESULT (*AddressOfMember)(ITypeInfo* This, MEMBERID memid, INVOKEKIND invKind, PVOID* ppv);
    HRESULT (*CreateInstance)(ITypeInfo* This, IUnknown* pUnkOuter, REFIID riid, PVOID* ppvObj);
    HRESULT (*GetMops)(ITypeInfo* This, MEMBERID memid, BSTR* pBstrMops);
    HRESULT (*GetContainingTypeLib)(ITypeInfo* This, ITypeLib** ppTLib, UINT* pIndex);
    void (*ReleaseTypeAttr)(ITypeInfo* This, TYPEATTR* pTypeAttr);
    void (*ReleaseFuncDesc)(ITypeInfo* This, FUNCDESC* pFuncDesc);
    void (*ReleaseVarDesc)(ITypeInfo* This, VARDESC* pVarDesc);
} ITypeInfoVtbl;
struct ITypeInfo {
    const struct ITypeInfoVtbl* lpVtbl;
};

typedef struct ITypeLibVtbl {
    HRESULT (*QueryInterface)(ITypeLib* This, REFIID riid, void** ppvObject);
    ULONG (*AddRef)(ITypeLib* This);
    ULONG (*Release)(ITypeLib* This);
    UINT (*GetTypeInfoCount)(ITypeLib* This);
    HRESULT (*GetTypeInfo)(ITypeLib* This, UINT index, ITypeInfo** ppTInfo);
    HRESULT (*GetTypeInfoType)(ITypeLib* This, UINT index, TYPEKIND* pTKind);
    HRESULT (*GetTypeInfoOfGuid)(ITypeLib* This, REFGUID guid, ITypeInfo** ppTinfo);
    HRESULT (*GetLibAttr)(ITypeLib* This, TLIBATTR** ppTLibAttr);
    HRESULT (*GetTypeComp)(ITypeLib* This, ITypeComp** ppTComp);
    HRESULT(*GetDocumentation)
    (ITypeLib* This, INT index, BSTR* pBstrName, BSTR* pBstrDocString, DWORD* pdwHelpContext,
     BSTR* pBstrHelpFile);
    HRESULT (*IsName)(ITypeLib* This, LPOLESTR szNameBuf, ULONG lHashVal, BOOL* pfName);
    HRESULT(*FindName)
    (ITypeLib* This, LPOLESTR szNameBuf, ULONG lHashVal, ITypeInfo** ppTInfo, MEMBERID* rgMemId,
     USHORT* pcFound);
    void (*ReleaseTLibAttr)(ITypeLib* This, TLIBATTR* pTLibAttr);
} ITypeLibVtbl;
struct ITypeLib {
    const struct ITypeLibVtbl* lpVtbl;
};

typedef struct ITypeCompVtbl {
    HRESULT (*QueryInterface)(ITypeComp* This, REFIID riid, void** ppvObject);
    ULONG (*AddRef)(ITypeComp* This);
    ULONG (*Release)(ITypeComp* This);
    HRESULT(*Bind)
    (ITypeComp* This, LPOLESTR szName, ULONG lHashVal, WORD wFlags, ITypeInfo** ppTInfo,
     DESCKIND* pDescKind, BINDPTR* pBindPtr);
    HRESULT(*BindType)
    (ITypeComp* This, LPOLESTR szName, ULONG lHashVal, ITypeInfo** ppTInfo, ITypeComp** ppTComp);
} ITypeCompVtbl;
struct ITypeComp {
    const struct ITypeCompVtbl* lpVtbl;
};

typedef struct IProvideClassInfoVtbl {
    HRESULT (*QueryInterface)(IProvideClassInfo* This, REFIID riid, void** ppvObject);
    ULONG (*AddRef)(IProvideClassInfo* This);
    ULONG (*Release)(IProvideClassInfo* This);
    HRESULT (*GetClassInfo)(IProvideClassInfo* This, ITypeInfo** ppTI);
} IProvideClassInfoVtbl;
struct IProvideClassInfo {
    const struct IProvideClassInfoVtbl* lpVtbl;
};

typedef struct IConnectionPointContainerVtbl {
    HRESULT (*QueryInterface)(IConnectionPointContainer* This, REFIID riid, void** ppvObject);
    ULONG (*AddRef)(IConnectionPointContainer* This);
    ULONG (*Release)(IConnectionPointContainer* This);
    HRESULT(*EnumConnectionPoints)
    (IConnectionPointContainer* This, IEnumConnectionPoints** ppEnum);
    HRESULT(*FindConnectionPoint)
    (IConnectionPointContainer* This, REFIID riid, IConnectionPoint** ppCP);
} IConnectionPointContainerVtbl;
struct IConnectionPointContainer {
    const struct IConnectionPointContainerVtbl* lpVtbl;
};

typedef struct IConnectionPointVtbl {
    HRESULT (*QueryInterface)(IConnectionPoint* This, REFIID riid, void** ppvObject);
    ULONG (*AddRef)(IConnectionPoint* This);
    ULONG (*Release)(IConnectionPoint* This);
    HRESULT (*GetConnectionInterface)(IConnectionPoint* This, IID* pIID);
    HRESULT(*GetConnectionPointContainer)
    (IConnectionPoint* This, IConnectionPointContainer** ppCPC);
    HRESULT (*Advise)(IConnectionPoint* This, IUnknown* pUnkSink, DWORD* pdwCookie);
    HRESULT (*Unadvise)(IConnectionPoint* This, DWORD dwCookie);
    HRESULT (*EnumConnections)(IConnectionPoint* This, IEnumConnections** ppEnum);
} IConnectionPointVtbl;
struct IConnectionPoint {
    const struct IConnectionPointVtbl* lpVtbl;
};

typedef struct IEnumConnectionsVtbl {
    HRESULT (*QueryInterface)(IEnumConnections* This, REFIID riid, void** ppvObject);
    ULONG (*AddRef)(IEnumConnections* This);
    ULONG (*Release)(IEnumConnections* This);
    HRESULT(*Next)
    (IEnumConnections* This, ULONG cConnections, CONNECTDATA* rgcd, ULONG* pcFetched);
    HRESULT (*Skip)(IEnumConnections* This, ULONG cConnections);
    HRESULT (*Reset)(IEnumConnections* This);
    HRESULT (*Clone)(IEnumConnections* This, IEnumConnections** ppEnum);
} IEnumConnectionsVtbl;
struct IEnumConnections {
    const struct IEnumConnectionsVtbl* lpVtbl;
};

typedef struct IEnumConnectionPointsVtbl {
    HRESULT (*QueryInterface)(IEnumConnectionPoints* This, REFIID riid, void** ppvObject);
    ULONG (*AddRef)(IEnumConnectionPoints* This);
    ULONG (*Release)(IEnumConnectionPoints* This);
    HRESULT(*Next)
    (IEnumConnectionPoints* This, ULONG cConnections, IConnectionPoint** ppCP, ULONG* pcFetched);
    HRESULT (*Skip)(IEnumConnectionPoints* This, ULONG cConnections);
    HRESULT (*Reset)(IEnumConnectionPoints* This);
    HRESULT (*Clone)(IEnumConnectionPoints* This, IEnumConnectionPoints** ppEnum);
} IEnumConnectionPointsVtbl;
struct IEnumConnectionPoints {
    const struct IEnumConnectionPointsVtbl* lpVtbl;
};

#endif /* __cplusplus */

/* =============================================================================================
 * Dispatch helpers
 * ========================================================================================== */

/* ptinfo->GetIDsOfNames: rgszNames[0] is a member name, the others names of its parameters,
 * all compared ignoring case. A parameter's id is its 0-based position in the member's
 * parameter list. Unknown names get DISPID_UNKNOWN and the call returns DISP_E_UNKNOWNNAME. */
ORVANE_COM_API HRESULT DispGetIDsOfNames(ITypeInfo* ptinfo, LPOLESTR* rgszNames, UINT cNames,
                                         DISPID* rgdispid);

/*
 * ptinfo->Invoke(_this, ...): calls the member of the interface _this points to, as its type
 * information describes it. For a dual interface the call goes through the vtable (_this is the
 * interface pointer); for a pure dispinterface it is passed on to ((IDispatch*)_this)->Invoke.
 *
 *  - The member is the one with id dispidMember whose invoke kind shares a bit with wFlags
 *    (DISPATCH_METHOD | DISPATCH_PROPERTYGET finds a method or a property get). No such member:
 *    DISP_E_MEMBERNOTFOUND. The IUnknown and IDispatch members that the dispatch side of a
 *    dual interface lists are not invoked this way: DISP_E_MEMBERNOTFOUND.
 *  - Arguments come in reverse order in pdispparams->rgvarg; the first cNamedArgs of them are
 *    named by rgdispidNamedArgs (a parameter's position, or DISPID_PROPERTYPUT for the value
 *    of a property put or putref, which may also come as the last positional argument).
 *  - Each argument is converted with VariantChangeType to its parameter's type; a VARIANT
 *    parameter takes the argument as it is (a VT_BYREF|VT_VARIANT one is followed). A failed
 *    conversion gives its error (DISP_E_TYPEMISMATCH, DISP_E_OVERFLOW) with *puArgErr set to
 *    the argument's index in rgvarg. A pointer ([out] or [in, out]) parameter takes a
 *    VT_BYREF argument of its type as that pointer; any other argument is converted into a
 *    temporary whose address is passed (and whose new value is then dropped).
 *  - An optional parameter that gets no argument, or VT_ERROR with DISP_E_PARAMNOTFOUND (the
 *    "missing" marker), takes its default value when it has one; an optional VARIANT without
 *    one gets that marker. More positional arguments than parameters, or fewer than the
 *    required ones: DISP_E_BADPARAMCOUNT. A required parameter left out while named arguments
 *    are used: DISP_E_PARAMNOTOPTIONAL. A named id that is no parameter, or names a parameter
 *    twice: DISP_E_PARAMNOTFOUND with *puArgErr set.
 *  - The [out, retval] parameter becomes the result in *pvarResult (which is first set to
 *    VT_EMPTY when given); a PARAMFLAG_FLCID parameter receives LOCALE_USER_DEFAULT.
 *  - When the member returns a failing HRESULT and pexcepinfo is given, the result is
 *    DISP_E_EXCEPTION and *pexcepinfo is filled: scode is the member's HRESULT, and when the
 *    object answers ISupportErrorInfo with S_OK for the interface and the thread holds error
 *    information, source, description, help file and help context come from it (the thread's
 *    error information is taken). Without pexcepinfo the member's HRESULT is returned as it is.
 */
ORVANE_COM_API HRESULT DispInvoke(void* _this, ITypeInfo* ptinfo, DISPID dispidMember, WORD wFlags,
                                  DISPPARAMS* pparams, VARIANT* pvarResult, EXCEPINFO* pexcepinfo,
                                  UINT* puArgErr);

/* The argument for parameter `position` (0-based): the named one with that id, else the
 * positional one, converted to vtTarg (VT_VARIANT: copied as it is, a reference followed) into
 * *pvarResult, which is first set to VT_EMPTY and which the caller clears afterwards.
 * DISP_E_PARAMNOTFOUND when there is none; a failed conversion gives its error with *puArgErr
 * set to the argument's index in rgvarg. */
ORVANE_COM_API HRESULT DispGetParam(DISPPARAMS* pdispparams, UINT position, VARTYPE vtTarg,
                                    VARIANT* pvarResult, UINT* puArgErr);

/* A new object whose IDispatch (and IUnknown) forwards to ptinfo with pvThis as the instance:
 * GetTypeInfoCount 1, GetTypeInfo(0) gives ptinfo, GetIDsOfNames and Invoke as above (riid
 * must be IID_NULL, else DISP_E_UNKNOWNINTERFACE). When punkOuter is given the object is
 * aggregated: its IDispatch delegates QueryInterface, AddRef and Release to punkOuter, and
 * *ppunkStdDisp is the private IUnknown the outer object keeps and releases. */
ORVANE_COM_API HRESULT CreateStdDispatch(IUnknown* punkOuter, void* pvThis, ITypeInfo* ptinfo,
                                         IUnknown** ppunkStdDisp);

/* =============================================================================================
 * Type-library registration (HKEY_CLASSES_ROOT, through the registry layer)
 * ========================================================================================== */

/*
 * Writes, for library {LIBID} of version M.m (hexadecimal, as on Windows), language lcid
 * (hexadecimal) and system kind S ("win16", "win32", "mac", "win64"):
 *   TypeLib\{LIBID}\M.m               = the library's help string (its name when it has none)
 *   TypeLib\{LIBID}\M.m\FLAGS         = the library flags in decimal (restricted, control,
 *                                       hidden)
 *   TypeLib\{LIBID}\M.m\HELPDIR       = szHelpDir (left out when szHelpDir is null)
 *   TypeLib\{LIBID}\M.m\lcid\S        = szFullPath
 * and for every dual or oleautomation interface and every dispinterface:
 *   Interface\{IID}                   = the interface name
 *   Interface\{IID}\ProxyStubClsid    = the automation marshaler's CLSID
 *   Interface\{IID}\ProxyStubClsid32  = the same
 *   Interface\{IID}\TypeLib           = {LIBID}, with the value "Version" = "M.m"
 * ({00020424-0000-0000-C000-000000000046} for dual and oleautomation interfaces,
 * {00020420-0000-0000-C000-000000000046} for dispinterfaces). GUIDs are written upper case in
 * braces. All keys are written in one update of the hive. E_INVALIDARG for null arguments,
 * TYPE_E_REGISTRYACCESS when the registry cannot be written (with error information).
 */
ORVANE_COM_API HRESULT RegisterTypeLib(ITypeLib* ptlib, const OLECHAR* szFullPath,
                                       const OLECHAR* szHelpDir);

/*
 * Removes what RegisterTypeLib wrote for that library version, language and system kind: the
 * Interface\{IID} keys whose TypeLib subkey names this library and version, the path key, the
 * version key when no other language or system kind is left under it, and TypeLib\{LIBID}
 * when no version is left. TYPE_E_REGISTRYACCESS when that registration does not exist or the
 * registry cannot be written.
 */
ORVANE_COM_API HRESULT UnRegisterTypeLib(REFGUID libID, WORD wVerMajor, WORD wVerMinor, LCID lcid,
                                         SYSKIND syskind);

#endif /* ORVANE_PLATFORM_COM_ORVANEAUTOMATION_H */
