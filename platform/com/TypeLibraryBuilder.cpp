// TypeLibraryBuilder.cpp: CreateTypeLibrary. Checks a TypeLibraryDescription and turns it into
// the records a TypeLibrary keeps: for each dual interface its dispatch side (listed) and its
// interface side, for each dispinterface and coclass one entry, with the references between
// them and to IDispatch in the standard library.
//
// The checks are those a type-library compiler makes for automation types, so that every
// library made here can be invoked: what Invoke relies on (a retval parameter last and a
// pointer, defaults of the right type, optional parameters last, types a VARIANT can carry) is
// refused here with a message, never found out during a call.
#include "platform/com/TypeLibraryDescription.h"

#include "platform/com/AutomationNames_p.h"
#include "platform/com/ErrorInfo_p.h"
#include "platform/com/TypeLibrary_p.h"
#include "platform/com/Variant_p.h"
#include "platform/text/Utf8.h"

#include <stdexcept>
#include <string>

namespace orvane::com {

namespace {

using detail::FunctionEntry;
using detail::ImplementedTypeEntry;
using detail::LibraryContents;
using detail::OwnedVariant;
using detail::ParameterEntry;
using detail::TypeEntry;
using detail::TypeShape;

// Bounds of a description; each keeps the counts and offsets within what TYPEATTR and FUNCDESC
// can hold (cbSizeVft and oVft are 16-bit).
constexpr std::size_t kMaxTypes = 1024;
// With 7 dispatch slots and 8-byte pointers, 1024 members give (7 + 1024) * 8 = 8248 bytes of
// vtable, within a WORD.
constexpr std::size_t kMaxFunctions = 1024;
constexpr std::size_t kMaxParameters = 255;
constexpr std::size_t kMaxImplementedInterfaces = 255;
constexpr std::size_t kMaxTextLength = 65535;  // help strings and the help file name
// These are the three IUnknown and four IDispatch methods. A dual interface's own slot 0 therefore
// sits at offset 7 * sizeof(void*).
constexpr std::size_t kDispatchSlots = 7;      // IUnknown and IDispatch

// A parameter with any flag outside this set is refused in parameterEntries.
constexpr USHORT kKnownParameterFlags = PARAMFLAG_FIN | PARAMFLAG_FOUT | PARAMFLAG_FLCID |
                                        PARAMFLAG_FRETVAL | PARAMFLAG_FOPT | PARAMFLAG_FHASDEFAULT;
constexpr INT kKnownImplTypeFlags = IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE |
                                    IMPLTYPEFLAG_FRESTRICTED | IMPLTYPEFLAG_FDEFAULTVTABLE;

// A separate type lets CreateTypeLibrary tell description errors (E_INVALIDARG with error text)
// from any other std::invalid_argument, which becomes E_UNEXPECTED.
class DescriptionError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Names are converted from UTF-16 to UTF-8 for the exception message.
std::string quoted(std::u16string_view name) { return "'" + text::utf16ToUtf8(name) + "'"; }

// The element types a parameter or result may have, alone or with VT_BYREF / VT_ARRAY: the
// automation value types and VT_VARIANT. VT_DECIMAL is not one: a VARIANT may hold a decimal,
// but the dispatcher passes none by value.
bool isAutomationType(VARTYPE base) {
    return base == VT_VARIANT || detail::isAutomationValueType(base);
}

bool isValidParameterType(VARTYPE vt) {
    // Only VT_BYREF and VT_ARRAY may accompany the base type. For example, VT_BSTR | VT_BYREF
    // passes, while VT_VECTOR | VT_I4 fails this first test.
    if ((vt & ~(VT_BYREF | VT_ARRAY | VT_TYPEMASK)) != 0) return false;
    return isAutomationType(vt & VT_TYPEMASK);
}

// The chain is built outermost first. For example, VT_BYREF | VT_ARRAY | VT_I4 gives VT_PTR,
// VT_SAFEARRAY, VT_I4.
TypeShape shapeOf(VARTYPE vt) {
    TypeShape shape;
    if ((vt & VT_BYREF) != 0) shape.chain.push_back(VT_PTR);
    if ((vt & VT_ARRAY) != 0) shape.chain.push_back(VT_SAFEARRAY);
    shape.chain.push_back(vt & VT_TYPEMASK);
    return shape;
}

// checkFunctionHeader limits invoke kinds to the four INVOKE_ values, so this means get, put or
// putref.
bool isPropertyAccessor(INVOKEKIND kind) { return kind != INVOKE_FUNC; }

bool isPropertySetter(INVOKEKIND kind) {
    return kind == INVOKE_PROPERTYPUT || kind == INVOKE_PROPERTYPUTREF;
}

// The form a vtable function of a dual interface takes on the dispatch side: FUNC_DISPATCH,
// the HRESULT hidden, the [out, retval] parameter (if any) turned into the result type.
FunctionEntry dispatchFormOf(const FunctionEntry& vtableFunction) {
    // Only an HRESULT result is rewritten. For example, HRESULT Name([out, retval] VT_BSTR |
    // VT_BYREF) becomes a function with the retval's pointee() as its result and no parameters. A
    // function without a retval gets VT_VOID.
    FunctionEntry function = vtableFunction;
    function.funcKind = FUNC_DISPATCH;
    if (function.result.outer() == VT_HRESULT) {
        function.result = TypeShape{{VT_VOID}};
        // parameterEntries allows at most one retval and only as the last parameter, so the first
        // one found is the only one.
        for (auto it = function.parameters.begin(); it != function.parameters.end(); ++it) {
            if (it->isRetval()) {
                function.result = it->type.pointee();
                function.parameters.erase(it);
                break;
            }
        }
    }
    return function;
}

// A monostate default matches no branch and leaves the literal as constructed.
OwnedVariant literalOf(const DefaultValue& value) {
    OwnedVariant literal;
    VARIANT& v = literal.get();
    if (const auto* integer = std::get_if<std::int32_t>(&value)) {
        v.vt = VT_I4;
        v.lVal = *integer;
    } else if (const auto* number = std::get_if<double>(&value)) {
        v.vt = VT_R8;
        v.dblVal = *number;
    } else if (const auto* boolean = std::get_if<bool>(&value)) {
        v.vt = VT_BOOL;
        v.boolVal = *boolean ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (const auto* text = std::get_if<std::u16string>(&value)) {
        v.bstrVal = detail::allocateBstr(*text);
        v.vt = VT_BSTR;
    }
    return literal;
}

class Builder {
public:
    // The description is held by reference, so a Builder must not outlive it; CreateTypeLibrary
    // uses one only for the duration of build().
    explicit Builder(const TypeLibraryDescription& description) : description_(description) {}

    // The library-wide checks run first. Per-type and per-member checks run while entries are
    // built, so a failure anywhere abandons the whole result.
    LibraryContents build() {
        checkLibrary();
        LibraryContents contents;
        contents.attributes = {description_.libraryId,    description_.name,
                               description_.helpString,   description_.helpFile,
                               description_.helpContext,  description_.majorVersion,
                               description_.minorVersion, description_.lcid,
                               description_.sysKind,      description_.libraryFlags};
        // Listed entries keep their description positions. referenceTo can then make references
        // from description indices that point at the right entries.
        const std::size_t listed = description_.types.size();
        contents.listedCount = static_cast<UINT>(listed);
        contents.entries.resize(listed);
        for (std::size_t i = 0; i < listed; ++i) {
            const TypeDescription& type = description_.types[i];
            if (type.kind == TKIND_COCLASS) {
                contents.entries[i] = coclassEntry(type, i);
            } else if ((type.typeFlags & TYPEFLAG_FDUAL) != 0) {
                // Interface sides are appended after all listed entries, at the size before the
                // push. For example, with types [dual A, coclass C], entry 0 is A's dispatch side,
                // 1 is C and 2 is A's interface side. A's counterpart refers to entry 2, and entry
                // 2's counterpart to entry 0.
                const std::size_t interfaceIndex = contents.entries.size();
                // The interface side is built first because the dispatch side derives its
                // functions and type flags from it.
                TypeEntry interfaceSide = interfaceSideEntry(type, i);
                interfaceSide.counterpart = detail::referenceOfEntry(i);
                contents.entries[i] = dispatchSideEntry(type, i, interfaceSide);
                contents.entries[i].counterpart = detail::referenceOfEntry(interfaceIndex);
                contents.entries.push_back(std::move(interfaceSide));
            } else {
                contents.entries[i] = dispinterfaceEntry(type, i);
            }
        }
        return contents;
    }

private:
    // Every check fails by throwing DescriptionError; CreateTypeLibrary turns the message into
    // error info.
    [[noreturn]] void fail(const std::string& message) const { throw DescriptionError(message); }

    void checkName(std::u16string_view name, const std::string& what) const {
        if (name.empty()) fail(what + " has no name");
        if (name.size() > detail::kMaxNameLength) fail(what + " has a name that is too long");
    }

    void checkText(std::u16string_view text, const std::string& what) const {
        if (text.size() > kMaxTextLength) fail(what + " is too long");
    }

    void checkLibrary() const {
        checkName(description_.name, "the library");
        checkText(description_.helpString, "the library's help string");
        checkText(description_.helpFile, "the library's help file name");
        // The SYSKIND value must lie in the enumerated range.
        if (description_.sysKind < SYS_WIN16 || description_.sysKind > SYS_WIN64) {
            fail("the library's system kind is not one of SYS_WIN16 to SYS_WIN64");
        }
        if (description_.types.size() > kMaxTypes) fail("the library has too many types");
        const auto& types = description_.types;
        for (std::size_t i = 0; i < types.size(); ++i) {
            const TypeDescription& type = types[i];
            const std::string what = "type " + quoted(type.name);
            checkName(type.name, "type " + std::to_string(i));
            checkText(type.helpString, "the help string of " + what);
            // A dual interface is described as TKIND_DISPATCH with TYPEFLAG_FDUAL; a plain
            // TKIND_INTERFACE is refused.
            if (type.kind != TKIND_DISPATCH && type.kind != TKIND_COCLASS) {
                fail(what +
                     " is of a kind that is not supported (only dual interfaces, "
                     "dispinterfaces and coclasses are)");
            }
            // referenceTo maps the IUnknown and IDispatch IIDs to the standard library, so a type
            // carrying either GUID could never be referenced. GUID_NULL is refused as well.
            if (IsEqualGUID(type.guid, GUID_NULL) || IsEqualGUID(type.guid, IID_IUnknown) ||
                IsEqualGUID(type.guid, IID_IDispatch)) {
                fail(what + " has a GUID that cannot be used");
            }
            // Every pair is compared. At kMaxTypes that is 1024 * 1023 / 2 = 523,776 comparisons.
            for (std::size_t j = 0; j < i; ++j) {
                if (IsEqualGUID(types[j].guid, type.guid)) {
                    fail(what + " has the same GUID as type " + quoted(types[j].name));
                }
                if (detail::namesEqual(types[j].name, type.name)) {
                    fail("two types are named " + quoted(type.name));
                }
            }
        }
    }

    // For example, a get and a put of "Value" with id 1 pass. Two gets of "Value", or a function
    // sharing a property's id, fail.
    void checkMemberNames(const TypeDescription& type) const {
        const auto& functions = type.functions;
        for (std::size_t i = 0; i < functions.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                const bool sameName = detail::namesEqual(functions[i].name, functions[j].name);
                const bool sameId = functions[i].id == functions[j].id;
                if (!sameName && !sameId) continue;
                // Only the accessors of one property share a name and an id.
                if (!(sameName && sameId && isPropertyAccessor(functions[i].invokeKind) &&
                      isPropertyAccessor(functions[j].invokeKind) &&
                      functions[i].invokeKind != functions[j].invokeKind)) {
                    fail("type " + quoted(type.name) + ": members " + quoted(functions[j].name) +
                         " and " + quoted(functions[i].name) +
                         " share a name or id without being accessors of one property");
                }
            }
        }
    }

    void checkFunctionHeader(const TypeDescription& type, const FunctionDescription& function,
                             const std::string& what) const {
        checkName(function.name, "a member of type " + quoted(type.name));
        checkText(function.helpString, "the help string of " + what);
        if (function.invokeKind != INVOKE_FUNC && function.invokeKind != INVOKE_PROPERTYGET &&
            function.invokeKind != INVOKE_PROPERTYPUT &&
            function.invokeKind != INVOKE_PROPERTYPUTREF) {
            fail(what + " has an invoke kind that is not one of INVOKE_*");
        }
        // DISPID_UNKNOWN and DISPID_PROPERTYPUT have special meanings in IDispatch calls, so no
        // member may use them as its id.
        if (function.id == DISPID_UNKNOWN || function.id == DISPID_PROPERTYPUT) {
            fail(what + " has a member id that is reserved");
        }
        if (function.parameters.size() > kMaxParameters) fail(what + " has too many parameters");
    }

    std::vector<ParameterEntry> parameterEntries(const FunctionDescription& function,
                                                 const std::string& what,
                                                 bool retvalAllowed) const {
        const auto& parameters = function.parameters;
        // The value parameter of a property put: the last one, which may be unnamed.
        const bool setter = isPropertySetter(function.invokeKind);
        std::vector<ParameterEntry> entries;
        bool optionalSeen = false;
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            const ParameterDescription& parameter = parameters[i];
            const std::string where = what + ", parameter " + std::to_string(i + 1);
            // A local copy of the flags is kept because a parameter with a default also gains
            // PARAMFLAG_FOPT.
            USHORT flags = parameter.flags;
            const VARTYPE vt = parameter.type;
            const bool isLast = i + 1 == parameters.size();

            if ((flags & ~kKnownParameterFlags) != 0) fail(where + " has unknown flags");
            if (!isValidParameterType(vt)) fail(where + " has a type that is not supported");
            // Every parameter needs a name except the last one of a property put. The length limit
            // below still applies to that one.
            if (!(setter && isLast)) checkName(parameter.name, where);
            if (parameter.name.size() > detail::kMaxNameLength) fail(where + ": name too long");
            for (std::size_t j = 0; j < i; ++j) {
                // Empty names skip the duplicate test; only a setter's last parameter can be empty
                // here.
                if (!parameter.name.empty() &&
                    detail::namesEqual(parameters[j].name, parameter.name)) {
                    fail(where + " has the same name as parameter " + std::to_string(j + 1));
                }
            }
            // Both [out] and [retval] need VT_BYREF so the callee has somewhere to write.
            if ((flags & (PARAMFLAG_FOUT | PARAMFLAG_FRETVAL)) != 0 && (vt & VT_BYREF) == 0) {
                fail(where + " is [out] but not a pointer (VT_BYREF)");
            }
            // A retval must be the last parameter, an [out] pointer, outside a property put, and
            // neither optional nor [lcid]. Dispinterface members may not have one at all.
            if ((flags & PARAMFLAG_FRETVAL) != 0) {
                if (!retvalAllowed) {
                    fail(where + " is [retval], which only a dual interface member may have");
                }
                if (!isLast) fail(where + " is [retval] but not the last parameter");
                if ((flags & PARAMFLAG_FOUT) == 0) fail(where + " is [retval] but not [out]");
                if (setter) fail(where + " is [retval] in a property put");
                if ((flags & (PARAMFLAG_FOPT | PARAMFLAG_FHASDEFAULT | PARAMFLAG_FLCID)) != 0) {
                    fail(where + " is [retval] and also optional or [lcid]");
                }
            }
            // An [lcid] parameter receives the locale, so it must be VT_I4 or VT_UI4 and cannot be
            // optional.
            if ((flags & PARAMFLAG_FLCID) != 0) {
                if (vt != VT_I4 && vt != VT_UI4) {
                    fail(where + " is [lcid] but not a 32-bit integer");
                }
                if ((flags & (PARAMFLAG_FOPT | PARAMFLAG_FHASDEFAULT)) != 0) {
                    fail(where + " is [lcid] and optional");
                }
            }
            const bool hasDefault = !std::holds_alternative<std::monostate>(parameter.defaultValue);
            if ((flags & PARAMFLAG_FHASDEFAULT) != 0) {
                if (!hasDefault) fail(where + " is marked as having a default but has none");
                if ((vt & VT_ARRAY) != 0) fail(where + " is an array and cannot have a default");
                // A parameter with a default is optional by definition, and the added flag is
                // stored in the entry.
                flags |= PARAMFLAG_FOPT;
            } else if (hasDefault) {
                fail(where + " has a default value but not PARAMFLAG_FHASDEFAULT");
            }
            // An optional parameter without a default must be able to hold a missing-argument
            // value, so only VT_VARIANT, with or without VT_BYREF, passes.
            if ((flags & PARAMFLAG_FOPT) != 0 && (flags & PARAMFLAG_FHASDEFAULT) == 0 &&
                (vt & ~VT_BYREF) != VT_VARIANT) {
                fail(where + " is optional without a default, which only a VARIANT may be");
            }
            // Retval and [lcid] parameters are not given by the caller, so they do not count
            // toward the required-after-optional rule.
            const bool supplied = (flags & (PARAMFLAG_FRETVAL | PARAMFLAG_FLCID)) == 0;
            if (supplied) {
                const bool optional = (flags & PARAMFLAG_FOPT) != 0;
                // For example, (a VT_I4, b optional VT_VARIANT, c VT_I4) fails at parameter 3.
                if (optionalSeen && !optional) {
                    fail(where + " is required but follows an optional parameter");
                }
                optionalSeen = optionalSeen || optional;
            }

            ParameterEntry entry;
            entry.name = parameter.name;
            entry.type = shapeOf(vt);
            entry.variantType = vt;
            entry.flags = flags;
            if (hasDefault) entry.defaultValue = defaultFor(parameter, where);
            entries.push_back(std::move(entry));
        }
        return entries;
    }

    OwnedVariant defaultFor(const ParameterDescription& parameter, const std::string& where) const {
        OwnedVariant literal = literalOf(parameter.defaultValue);
        // VT_BYREF is stripped, so the default of a VT_I4 | VT_BYREF parameter is stored as a
        // VT_I4 value.
        const VARTYPE target = parameter.type & ~VT_BYREF;
        if (target == VT_VARIANT) return literal;
        OwnedVariant converted;
        // The invariant locale makes conversion of string defaults independent of the user's
        // settings. For example, "3" for VT_I2 converts to 3, while "abc" fails with a message.
        const HRESULT hr =
            VariantChangeTypeEx(&converted.get(), &literal.get(), LOCALE_INVARIANT, 0, target);
        if (hr == E_OUTOFMEMORY) throw std::bad_alloc();
        if (FAILED(hr)) fail(where + " has a default value that does not convert to its type");
        return converted;
    }

    void checkSupplied(const FunctionDescription& function,
                       const std::vector<ParameterEntry>& entries, const std::string& what) const {
        std::size_t supplied = 0;
        bool retval = false;
        for (const ParameterEntry& entry : entries) {
            if (entry.isSupplied()) ++supplied;
            if (entry.isRetval()) retval = true;
        }
        // A put or putref needs at least one supplied parameter to carry the value.
        if (isPropertySetter(function.invokeKind) && supplied == 0) {
            fail(what + " is a property put without a value parameter");
        }
        // A get that returns HRESULT would otherwise have no value to give back.
        if (function.invokeKind == INVOKE_PROPERTYGET && function.returnType == VT_HRESULT &&
            !retval) {
            fail(what + " is a property get without an [out, retval] parameter");
        }
    }

    // A member of a dual interface as its vtable slot `slot` (counted after IDispatch's).
    FunctionEntry vtableFunction(const TypeDescription& type, const FunctionDescription& function,
                                 std::size_t slot) const {
        const std::string what = "member " + quoted(function.name) + " of " + quoted(type.name);
        checkFunctionHeader(type, function, what);
        // Every vtable member of a dual interface returns HRESULT; dispatchFormOf later hides it
        // on the dispatch side.
        if (function.returnType != VT_HRESULT) {
            fail(what + " does not return HRESULT, as a dual interface member must");
        }
        FunctionEntry entry;
        entry.memid = function.id;
        entry.invokeKind = function.invokeKind;
        entry.funcKind = FUNC_PUREVIRTUAL;
        // For example, slot 2 with 8-byte pointers gives (7 + 2) * 8 = 72.
        entry.vtableOffset = static_cast<SHORT>((kDispatchSlots + slot) * sizeof(void*));
        entry.flags = function.flags;
        entry.name = function.name;
        entry.helpString = function.helpString;
        entry.helpContext = function.helpContext;
        entry.parameters = parameterEntries(function, what, true);
        entry.result = TypeShape{{VT_HRESULT}};
        checkSupplied(function, entry.parameters, what);
        return entry;
    }

    FunctionEntry dispatchFunction(const TypeDescription& type,
                                   const FunctionDescription& function) const {
        const std::string what = "member " + quoted(function.name) + " of " + quoted(type.name);
        checkFunctionHeader(type, function, what);
        // VT_VOID is allowed as "no result"; otherwise the same types as parameters apply.
        if (function.returnType != VT_VOID && !isValidParameterType(function.returnType)) {
            fail(what + " has a result type that is not supported");
        }
        FunctionEntry entry;
        entry.memid = function.id;
        entry.invokeKind = function.invokeKind;
        entry.funcKind = FUNC_DISPATCH;
        // A dispinterface member has no vtable slot; invokeMember sends TKIND_DISPATCH calls to
        // the object's own Invoke.
        entry.vtableOffset = 0;
        entry.flags = function.flags;
        entry.name = function.name;
        entry.helpString = function.helpString;
        entry.helpContext = function.helpContext;
        entry.parameters = parameterEntries(function, what, false);
        entry.result = shapeOf(function.returnType);
        checkSupplied(function, entry.parameters, what);
        return entry;
    }

    TypeEntry commonEntry(const TypeDescription& type, std::size_t listIndex) const {
        TypeEntry entry;
        entry.kind = type.kind;
        entry.guid = type.guid;
        entry.name = type.name;
        entry.helpString = type.helpString;
        entry.helpContext = type.helpContext;
        entry.typeFlags = type.typeFlags;
        entry.majorVersion = type.majorVersion;
        entry.minorVersion = type.minorVersion;
        // listIndex records the type's position in the description.
        entry.listIndex = static_cast<UINT>(listIndex);
        return entry;
    }

    void checkInterfaceShape(const TypeDescription& type) const {
        // Both dual interfaces and dispinterfaces get IDispatch as their only base through
        // dispatchBase, so listing interfaces is refused.
        if (!type.implementedInterfaces.empty()) {
            fail("type " + quoted(type.name) +
                 " lists implemented interfaces, but an interface derives from IDispatch only");
        }
        if (type.functions.size() > kMaxFunctions) {
            fail("type " + quoted(type.name) + " has too many members");
        }
        checkMemberNames(type);
    }

    // This is a reference to IDispatch in the standard library, with no implementation flags.
    static ImplementedTypeEntry dispatchBase() {
        return {
            detail::kStandardReference | detail::referenceOfEntry(detail::kStandardDispatchEntry),
            0};
    }

    TypeEntry interfaceSideEntry(const TypeDescription& type, std::size_t listIndex) const {
        checkInterfaceShape(type);
        TypeEntry entry = commonEntry(type, listIndex);
        entry.kind = TKIND_INTERFACE;
        // The interface side is always marked OLE-automation-compatible and dispatchable.
        entry.typeFlags |= TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE;
        // For example, three members with 8-byte pointers give (7 + 3) * 8 = 80 bytes.
        entry.vtableSize =
            static_cast<WORD>((kDispatchSlots + type.functions.size()) * sizeof(void*));
        entry.implementedTypes = {dispatchBase()};
        for (std::size_t slot = 0; slot < type.functions.size(); ++slot) {
            entry.functions.push_back(vtableFunction(type, type.functions[slot], slot));
        }
        return entry;
    }

    TypeEntry dispatchSideEntry(const TypeDescription& type, std::size_t listIndex,
                                const TypeEntry& interfaceSide) const {
        TypeEntry entry = commonEntry(type, listIndex);
        entry.kind = TKIND_DISPATCH;
        // The dispatch side copies the flags of the interface side, including the two added there.
        entry.typeFlags = interfaceSide.typeFlags;
        entry.vtableSize = static_cast<WORD>(kDispatchSlots * sizeof(void*));
        entry.implementedTypes = {dispatchBase()};
        // TypeInfo::Invoke on this entry forwards to its counterpart, the interface side, which
        // calls through the vtable.
        entry.invokesThroughCounterpart = true;
        const detail::TypeLibrary& standard = detail::standardTypeLibrary();
        // The IUnknown and IDispatch members come first, in dispatch form. They are marked
        // inherited so that IsName and FindName skip them.
        for (std::size_t base : {detail::kStandardUnknownEntry, detail::kStandardDispatchEntry}) {
            for (const FunctionEntry& inherited : standard.entry(base).entry().functions) {
                entry.functions.push_back(dispatchFormOf(inherited));
                entry.functions.back().inherited = true;
            }
        }
        for (const FunctionEntry& own : interfaceSide.functions) {
            entry.functions.push_back(dispatchFormOf(own));
        }
        return entry;
    }

    TypeEntry dispinterfaceEntry(const TypeDescription& type, std::size_t listIndex) const {
        // A dispinterface keeps TKIND_DISPATCH from commonEntry and gets a single entry with no
        // counterpart.
        checkInterfaceShape(type);
        TypeEntry entry = commonEntry(type, listIndex);
        entry.typeFlags |= TYPEFLAG_FDISPATCHABLE;
        entry.vtableSize = static_cast<WORD>(kDispatchSlots * sizeof(void*));
        entry.implementedTypes = {dispatchBase()};
        for (const FunctionDescription& function : type.functions) {
            entry.functions.push_back(dispatchFunction(type, function));
        }
        return entry;
    }

    TypeEntry coclassEntry(const TypeDescription& type, std::size_t listIndex) const {
        const std::string what = "coclass " + quoted(type.name);
        // A coclass only lists implemented interfaces; any member is refused.
        if (!type.functions.empty()) fail(what + " has members; only interfaces have them");
        if (type.implementedInterfaces.size() > kMaxImplementedInterfaces) {
            fail(what + " implements too many interfaces");
        }
        TypeEntry entry = commonEntry(type, listIndex);
        for (std::size_t i = 0; i < type.implementedInterfaces.size(); ++i) {
            const ImplementedInterfaceDescription& implemented = type.implementedInterfaces[i];
            if ((implemented.flags & ~kKnownImplTypeFlags) != 0) {
                fail(what + ", implemented interface " + std::to_string(i + 1) +
                     " has unknown flags");
            }
            // Each implemented IID may appear only once.
            for (std::size_t j = 0; j < i; ++j) {
                if (IsEqualIID(type.implementedInterfaces[j].iid, implemented.iid)) {
                    fail(what + " lists an interface twice");
                }
            }
            // The reference is resolved now, so an unknown interface fails the build rather than a
            // later lookup.
            entry.implementedTypes.push_back(
                {referenceTo(implemented.iid, what), implemented.flags});
        }
        return entry;
    }

    HREFTYPE referenceTo(const IID& iid, const std::string& what) const {
        // IDispatch and IUnknown resolve to the standard library with the kStandardReference bit
        // set.
        if (IsEqualIID(iid, IID_IDispatch)) return dispatchBase().reference;
        if (IsEqualIID(iid, IID_IUnknown)) {
            return detail::kStandardReference |
                   detail::referenceOfEntry(detail::kStandardUnknownEntry);
        }
        // Only TKIND_DISPATCH types (dual interfaces and dispinterfaces) can be referenced. The
        // search runs over the whole description, so a coclass may name an interface listed after
        // it.
        for (std::size_t i = 0; i < description_.types.size(); ++i) {
            const TypeDescription& type = description_.types[i];
            if (type.kind == TKIND_DISPATCH && IsEqualIID(type.guid, iid)) {
                return detail::referenceOfEntry(i);
            }
        }
        // fail is [[noreturn]], so this path needs no return value.
        fail(what + " implements an interface that is not in the library");
    }

    const TypeLibraryDescription& description_;
};

}  // namespace

HRESULT CreateTypeLibrary(const TypeLibraryDescription& description, ITypeLib** library) {
    // *library is cleared first, so every failure below leaves the caller with null.
    if (library == nullptr) return E_POINTER;
    *library = nullptr;
    try {
        LibraryContents contents = Builder(description).build();
        *library = new detail::TypeLibrary(std::move(contents));
        return S_OK;
    } catch (const DescriptionError& error) {
        detail::setErrorInfoText("CreateTypeLibrary", error.what());
        return E_INVALIDARG;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

}  // namespace orvane::com
