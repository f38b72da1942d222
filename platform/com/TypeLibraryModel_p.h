// TypeLibraryModel_p.h: internal, the type library as the runtime keeps it once made: plain,
// immutable records of types, functions and parameters, from which the ITypeInfo objects hand
// out TYPEATTR and FUNCDESC copies and by which Invoke binds arguments.
// The records are made by TypeLibraryBuilder.cpp (from a TypeLibraryDescription) and by
// StandardTypeLibrary.cpp (IUnknown and IDispatch); nothing here checks them.
#pragma once

#include "platform/com/OrvaneAutomation.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvane::com::detail {

// A VARIANT that owns its content: cleared on destruction, deep-copied on copy.
class OwnedVariant {
public:
    OwnedVariant() noexcept { VariantInit(&value_); }
    OwnedVariant(const OwnedVariant& other);
    OwnedVariant(OwnedVariant&& other) noexcept : value_(other.value_) {
        VariantInit(&other.value_);
    }
    OwnedVariant& operator=(OwnedVariant other) noexcept {
        std::swap(value_, other.value_);
        return *this;
    }
    ~OwnedVariant() { VariantClear(&value_); }

    VARIANT& get() noexcept { return value_; }
    const VARIANT& get() const noexcept { return value_; }
    bool empty() const noexcept { return value_.vt == VT_EMPTY; }

private:
    VARIANT value_;
};

// A type as a TYPEDESC chain, outermost first: {VT_PTR, VT_BSTR} is BSTR*, {VT_SAFEARRAY, VT_I4}
// a SAFEARRAY of VT_I4, {VT_PTR, VT_PTR, VT_VOID} void**.
struct TypeShape {
    std::vector<VARTYPE> chain;

    VARTYPE outer() const { return chain.front(); }
    bool isPointer() const { return chain.front() == VT_PTR; }
    // The type a VT_PTR points to.
    TypeShape pointee() const { return TypeShape{{chain.begin() + 1, chain.end()}}; }
};

struct ParameterEntry {
    std::u16string name;
    TypeShape type;
    // The VARIANT type an argument is converted to: t, VT_BYREF | t, VT_ARRAY | t or
    // VT_BYREF | VT_ARRAY | t; VT_EMPTY for a type no VARIANT can hold (such as void*).
    VARTYPE variantType = VT_EMPTY;
    USHORT flags = PARAMFLAG_FIN;
    // The default value, already of the parameter's type (of t for VT_BYREF | t); VT_EMPTY
    // unless flags has PARAMFLAG_FHASDEFAULT.
    OwnedVariant defaultValue;

    bool isRetval() const { return (flags & PARAMFLAG_FRETVAL) != 0; }
    bool isLcid() const { return (flags & PARAMFLAG_FLCID) != 0; }
    bool isOptional() const { return (flags & (PARAMFLAG_FOPT | PARAMFLAG_FHASDEFAULT)) != 0; }
    bool hasDefault() const { return (flags & PARAMFLAG_FHASDEFAULT) != 0; }
    // Whether a caller supplies it (retval and LCID parameters are filled by Invoke).
    bool isSupplied() const { return !isRetval() && !isLcid(); }
};

struct FunctionEntry {
    MEMBERID memid = 0;
    INVOKEKIND invokeKind = INVOKE_FUNC;
    FUNCKIND funcKind = FUNC_PUREVIRTUAL;
    SHORT vtableOffset = 0;  // oVft: the byte offset of the slot in the vtable
    WORD flags = 0;          // FUNCFLAG_*
    std::u16string name;
    std::u16string helpString;
    DWORD helpContext = 0;
    std::vector<ParameterEntry> parameters;
    TypeShape result{{VT_HRESULT}};
    // One of the IUnknown and IDispatch members that the dispatch side of a dual interface
    // lists before its own; not a name of the library (IsName, FindName).
    bool inherited = false;

    bool isPropertySetter() const {
        return (invokeKind & (INVOKE_PROPERTYPUT | INVOKE_PROPERTYPUTREF)) != 0;
    }
};

struct ImplementedTypeEntry {
    HREFTYPE reference = 0;
    INT flags = 0;  // IMPLTYPEFLAG_*
};

struct TypeEntry {
    TYPEKIND kind = TKIND_DISPATCH;
    GUID guid{};
    std::u16string name;
    std::u16string helpString;
    DWORD helpContext = 0;
    WORD typeFlags = 0;
    WORD majorVersion = 0;
    WORD minorVersion = 0;
    WORD vtableSize = 0;  // cbSizeVft
    std::vector<FunctionEntry> functions;
    std::vector<ImplementedTypeEntry> implementedTypes;
    // The other side of a dual interface, reached with GetRefTypeOfImplType(-1).
    std::optional<HREFTYPE> counterpart;
    // The dispatch side of a dual interface, whose members are called through the vtable of
    // its interface side.
    bool invokesThroughCounterpart = false;
    // The position in the library's list of the type this entry belongs to (for the interface
    // side of a dual interface, the position of its dispatch side).
    UINT listIndex = 0;

    bool isDual() const { return (typeFlags & TYPEFLAG_FDUAL) != 0; }
};

struct LibraryAttributes {
    GUID libraryId{};
    std::u16string name;
    std::u16string helpString;
    std::u16string helpFile;
    DWORD helpContext = 0;
    WORD majorVersion = 0;
    WORD minorVersion = 0;
    LCID lcid = 0;
    SYSKIND sysKind = SYS_WIN32;
    WORD libraryFlags = 0;
};

// What a library is made of: its attributes, and its entries, the listed types first (in list
// order), then the interface sides of its dual interfaces.
struct LibraryContents {
    LibraryAttributes attributes;
    std::vector<TypeEntry> entries;
    UINT listedCount = 0;
};

}  // namespace orvane::com::detail
