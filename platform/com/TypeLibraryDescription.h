// TypeLibraryDescription.h: a type library described in C++, and the ITypeLib made from it.
//
// A server keeps its type library as data in its code instead of a .tlb file: it fills a
// TypeLibraryDescription (the library's attributes and its types, each with its members in
// vtable order) and CreateTypeLibrary gives a real ITypeLib whose ITypeInfo objects answer as
// the type information of a compiled library does (see OrvaneAutomation.h for the details).
// The library keeps its own copy of the description; the description may be dropped afterwards.
//
// Supported kinds of type: dual interfaces (TKIND_DISPATCH with TYPEFLAG_FDUAL; both derive
// from IDispatch, and the library also offers their TKIND_INTERFACE side), pure dispinterfaces
// (TKIND_DISPATCH without TYPEFLAG_FDUAL) and coclasses (TKIND_COCLASS). Not here: modules,
// records, enumerations, aliases, and interfaces deriving from another interface of the library.
//
// Example, the IDL line `[id(4), helpstring("Print")] HRESULT Report([in, optional,
// defaultvalue(-1)] VARIANT_BOOL bEnablePreview);` is the function
//     {4, INVOKE_FUNC, u"Report", u"Print", 0, 0,
//      {{u"bEnablePreview", VT_BOOL, PARAMFLAG_FIN | PARAMFLAG_FOPT | PARAMFLAG_FHASDEFAULT,
//        -1}}}
#pragma once

#include "platform/com/OrvaneAutomation.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace orvane::com {

// The default value of an optional parameter, as written in IDL: nothing, an integer, a number,
// a Boolean or a text. It is converted to the parameter's type when the library is made (a
// VARIANT parameter keeps it as VT_I4, VT_R8, VT_BOOL or VT_BSTR).
using DefaultValue = std::variant<std::monostate, std::int32_t, double, bool, std::u16string>;

struct ParameterDescription {
    // Every parameter is named, except the value parameter of a property put or putref, which
    // may be left unnamed (GetNames does not list it).
    std::u16string name;
    // The parameter's type as a VARTYPE: VT_BSTR, VT_BOOL, VT_UI2, VT_VARIANT, VT_DISPATCH, ...;
    // VT_ARRAY | t for a SAFEARRAY of t; VT_BYREF | t for a pointer to t, which [out] and
    // [out, retval] parameters must be.
    VARTYPE type = VT_VARIANT;
    // PARAMFLAG_FIN, FOUT, FRETVAL, FLCID, FOPT, FHASDEFAULT, as in IDL. FHASDEFAULT needs a
    // defaultValue and implies FOPT; FOPT without a default is allowed for VARIANT only.
    USHORT flags = PARAMFLAG_FIN;
    DefaultValue defaultValue;
};

struct FunctionDescription {
    DISPID id = 0;  // the member id (DISPID)
    INVOKEKIND invokeKind = INVOKE_FUNC;
    std::u16string name;
    std::u16string helpString;
    DWORD helpContext = 0;
    WORD flags = 0;  // FUNCFLAG_*
    std::vector<ParameterDescription> parameters;
    // The members of a dual interface return VT_HRESULT (the result travels in an [out, retval]
    // parameter). A dispinterface member returns its result type, or VT_VOID.
    VARTYPE returnType = VT_HRESULT;
};

struct ImplementedInterfaceDescription {
    IID iid;        // a dual interface or dispinterface of the same library, or IID_IDispatch
    INT flags = 0;  // IMPLTYPEFLAG_*
};

struct TypeDescription {
    // TKIND_DISPATCH (a dual interface when typeFlags has TYPEFLAG_FDUAL, else a pure
    // dispinterface) or TKIND_COCLASS.
    TYPEKIND kind = TKIND_DISPATCH;
    GUID guid{};
    std::u16string name;
    std::u16string helpString;
    DWORD helpContext = 0;
    WORD majorVersion = 1;
    WORD minorVersion = 0;
    // TYPEFLAG_*. As in a compiled library, TKIND_DISPATCH types also get
    // TYPEFLAG_FDISPATCHABLE, and dual ones TYPEFLAG_FOLEAUTOMATION: a dual interface given
    // TYPEFLAG_FDUAL ends up with 0x1140, a dispinterface given 0 with 0x1000.
    WORD typeFlags = 0;
    // Interfaces: the members in vtable slot order (after the seven IDispatch slots).
    std::vector<FunctionDescription> functions;
    // Coclasses: the interfaces it implements, in order.
    std::vector<ImplementedInterfaceDescription> implementedInterfaces;
};

struct TypeLibraryDescription {
    GUID libraryId{};
    std::u16string name;
    std::u16string helpString;
    std::u16string helpFile;
    DWORD helpContext = 0;
    WORD majorVersion = 1;
    WORD minorVersion = 0;
    LCID lcid = 0;
    SYSKIND sysKind = SYS_WIN32;
    WORD libraryFlags = 0;  // LIBFLAG_*
    std::vector<TypeDescription> types;
};

// Checks the description and makes the library; *library receives a new reference.
// E_POINTER for a null `library`; E_INVALIDARG when the description is inconsistent (a missing
// name, a duplicate GUID or type name, a parameter that is not allowed in its place, a default
// value that does not convert, a coclass naming an unknown interface, counts beyond what the
// type attributes can hold, ...), with error information whose description says what is wrong;
// E_OUTOFMEMORY.
ORVANE_COM_CPP_API HRESULT CreateTypeLibrary(const TypeLibraryDescription& description,
                                             ITypeLib** library);

}  // namespace orvane::com
