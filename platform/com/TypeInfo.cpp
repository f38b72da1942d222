// TypeInfo.cpp: the ITypeInfo object over one type of a library: attributes, function
// descriptions, names, documentation, implemented types and the references between types.
// Invoke is in TypeInfoInvoke.cpp.
#include "platform/com/TypeLibrary_p.h"

#include "platform/com/AutomationNames_p.h"
#include "platform/com/BString.h"
#include "platform/com/CallGuard_p.h"

namespace orvane::com::detail {

namespace {

// Fills `target` with `shape`, allocating the pointed-to TYPEDESCs in `pool`.
void fillTypeDesc(TYPEDESC& target, const TypeShape& shape, std::deque<TYPEDESC>& pool) {
    // The first chain element is written into target itself, and each further element becomes a
    // pool TYPEDESC linked from the previous lptdesc. For {VT_PTR, VT_UINT}, target.vt is VT_PTR
    // and target.lptdesc points to a pool entry holding VT_UINT. The chain must not be empty,
    // because front() is read unconditionally.
    TYPEDESC* current = &target;
    current->lptdesc = nullptr;
    current->vt = shape.chain.front();
    for (std::size_t i = 1; i < shape.chain.size(); ++i) {
        // The pool is a deque, so emplace_back leaves earlier elements where they are and the
        // lptdesc pointers already linked stay valid.
        TYPEDESC& next = pool.emplace_back();
        next.lptdesc = nullptr;
        next.vt = shape.chain[i];
        current->lptdesc = &next;
        current = &next;
    }
}

}  // namespace

TypeInfo::TypeInfo(TypeLibrary& library, TypeEntry entry)
    : library_(library), entry_(std::move(entry)) {}

HRESULT TypeInfo::QueryInterface(REFIID riid, void** ppvObject) {
    if (ppvObject == nullptr) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ITypeInfo)) {
        *ppvObject = static_cast<ITypeInfo*>(this);
        AddRef();
        return S_OK;
    }
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

// Reference counting goes to the owning library. Every type info of a library shares that
// library's count.
ULONG TypeInfo::AddRef() { return library_.AddRef(); }

ULONG TypeInfo::Release() { return library_.Release(); }

// The search is linear and returns the first function with this memid, or null when none has it.
const FunctionEntry* TypeInfo::findFunction(MEMBERID memid) const {
    for (const FunctionEntry& function : entry_.functions) {
        if (function.memid == memid) return &function;
    }
    return nullptr;
}

HRESULT TypeInfo::GetTypeAttr(TYPEATTR** ppTypeAttr) {
    return guardedCall([&] {
        if (ppTypeAttr == nullptr) return E_INVALIDARG;
        // The attributes are built in a heap copy that typeAttrs_ keeps. The caller receives a
        // pointer into it and must hand that pointer back to ReleaseTypeAttr.
        auto copy = std::make_unique<TypeAttrCopy>();
        TYPEATTR& attr = copy->value;
        attr.guid = entry_.guid;
        attr.lcid = library_.attributes().lcid;
        attr.memidConstructor = MEMBERID_NIL;
        attr.memidDestructor = MEMBERID_NIL;
        attr.lpstrSchema = nullptr;
        attr.cbSizeInstance = sizeof(void*);
        attr.typekind = entry_.kind;
        attr.cFuncs = static_cast<WORD>(entry_.functions.size());
        // Types keep no variables, so the count is zero; GetVarDesc answers TYPE_E_ELEMENTNOTFOUND
        // accordingly.
        attr.cVars = 0;
        attr.cImplTypes = static_cast<WORD>(entry_.implementedTypes.size());
        attr.cbSizeVft = entry_.vtableSize;
        attr.cbAlignment = alignof(void*);
        attr.wTypeFlags = entry_.typeFlags;
        attr.wMajorVerNum = entry_.majorVersion;
        attr.wMinorVerNum = entry_.minorVersion;
        attr.tdescAlias.vt = VT_EMPTY;
        attr.idldescType.wIDLFlags = IDLFLAG_NONE;
        *ppTypeAttr = typeAttrs_.keep(std::move(copy));
        return S_OK;
    });
}

HRESULT TypeInfo::GetTypeComp(ITypeComp** ppTComp) {
    if (ppTComp != nullptr) *ppTComp = nullptr;
    return E_NOTIMPL;
}

HRESULT TypeInfo::GetFuncDesc(UINT index, FUNCDESC** ppFuncDesc) {
    return guardedCall([&] {
        if (ppFuncDesc == nullptr) return E_INVALIDARG;
        // index counts functions in their stored order, from 0 to size - 1.
        if (index >= entry_.functions.size()) return TYPE_E_ELEMENTNOTFOUND;
        const FunctionEntry& function = entry_.functions[index];

        auto copy = std::make_unique<FuncDescCopy>();
        copy->parameters.resize(function.parameters.size());
        SHORT optionalCount = 0;
        for (std::size_t i = 0; i < function.parameters.size(); ++i) {
            const ParameterEntry& parameter = function.parameters[i];
            ELEMDESC& element = copy->parameters[i];
            // pointedTypes holds the inner TYPEDESCs of every parameter and of the result. They
            // live and die with the copy that ReleaseFuncDesc frees.
            fillTypeDesc(element.tdesc, parameter.type, copy->pointedTypes);
            element.paramdesc.pparamdescex = nullptr;
            element.paramdesc.wParamFlags = parameter.flags;
            // A default value is copied into a PARAMDESCEX owned by copy->defaults, so the pointer
            // stored in the element stays valid until release.
            if (parameter.hasDefault()) {
                auto defaultValue = std::make_unique<PARAMDESCEX>();
                defaultValue->cBytes = sizeof(PARAMDESCEX);
                VariantInit(&defaultValue->varDefaultValue);
                if (FAILED(VariantCopy(&defaultValue->varDefaultValue,
                                       &parameter.defaultValue.get()))) {
                    // A failed VariantCopy is thrown as std::bad_alloc. The partly built copy is
                    // then freed by its unique_ptr.
                    throw std::bad_alloc();
                }
                element.paramdesc.pparamdescex = defaultValue.get();
                copy->defaults.push_back(std::move(defaultValue));
            }
            if ((parameter.flags & PARAMFLAG_FOPT) != 0) ++optionalCount;
        }

        FUNCDESC& desc = copy->value;
        desc.memid = function.memid;
        desc.lprgscode = nullptr;
        // A function without parameters gets a null array instead of a pointer into an empty
        // vector.
        desc.lprgelemdescParam = copy->parameters.empty() ? nullptr : copy->parameters.data();
        desc.funckind = function.funcKind;
        desc.invkind = function.invokeKind;
        desc.callconv = CC_STDCALL;
        desc.cParams = static_cast<SHORT>(function.parameters.size());
        desc.cParamsOpt = optionalCount;
        desc.oVft = function.vtableOffset;
        desc.cScodes = 0;
        fillTypeDesc(desc.elemdescFunc.tdesc, function.result, copy->pointedTypes);
        desc.elemdescFunc.paramdesc.pparamdescex = nullptr;
        desc.elemdescFunc.paramdesc.wParamFlags = PARAMFLAG_NONE;
        desc.wFuncFlags = function.flags;
        *ppFuncDesc = funcDescs_.keep(std::move(copy));
        return S_OK;
    });
}

HRESULT TypeInfo::GetVarDesc(UINT /*index*/, VARDESC** ppVarDesc) {
    if (ppVarDesc == nullptr) return E_INVALIDARG;
    *ppVarDesc = nullptr;
    return TYPE_E_ELEMENTNOTFOUND;
}

HRESULT TypeInfo::GetNames(MEMBERID memid, BSTR* rgBstrNames, UINT cMaxNames, UINT* pcNames) {
    return guardedCall([&] {
        if (rgBstrNames == nullptr || pcNames == nullptr) return E_INVALIDARG;
        *pcNames = 0;
        const FunctionEntry* function = findFunction(memid);
        if (function == nullptr) return TYPE_E_ELEMENTNOTFOUND;

        // The member name comes first, then the parameter names. A property put with parameters
        // (index, value) yields {name, index}, so *pcNames is 2.
        std::vector<std::u16string_view> names{function->name};
        // A property put does not name its value parameter, the last one.
        std::size_t parameterCount = function->parameters.size();
        if (function->isPropertySetter() && parameterCount > 0) --parameterCount;
        for (std::size_t i = 0; i < parameterCount; ++i) {
            names.push_back(function->parameters[i].name);
        }
        // The list is cut to cMaxNames; a cMaxNames of 0 still returns S_OK with *pcNames set to
        // 0.
        if (names.size() > cMaxNames) names.resize(cMaxNames);

        // All BSTRs are created before any is stored. If one allocation throws, nothing has been
        // written to rgBstrNames, and the BString owners free the ones already made.
        std::vector<BString> copies;
        copies.reserve(names.size());
        for (std::u16string_view name : names) copies.emplace_back(name);
        for (std::size_t i = 0; i < copies.size(); ++i) rgBstrNames[i] = copies[i].detach();
        *pcNames = static_cast<UINT>(copies.size());
        return S_OK;
    });
}

HRESULT TypeInfo::GetRefTypeOfImplType(UINT index, HREFTYPE* pRefType) {
    if (pRefType == nullptr) return E_INVALIDARG;
    // An index of -1 asks for the entry's counterpart reference. Entries without one answer
    // TYPE_E_ELEMENTNOTFOUND.
    if (index == static_cast<UINT>(-1)) {
        if (!entry_.counterpart) return TYPE_E_ELEMENTNOTFOUND;
        *pRefType = *entry_.counterpart;
        return S_OK;
    }
    if (index >= entry_.implementedTypes.size()) return TYPE_E_ELEMENTNOTFOUND;
    *pRefType = entry_.implementedTypes[index].reference;
    return S_OK;
}

HRESULT TypeInfo::GetImplTypeFlags(UINT index, INT* pImplTypeFlags) {
    if (pImplTypeFlags == nullptr) return E_INVALIDARG;
    if (index >= entry_.implementedTypes.size()) return TYPE_E_ELEMENTNOTFOUND;
    *pImplTypeFlags = entry_.implementedTypes[index].flags;
    return S_OK;
}

HRESULT TypeInfo::GetIDsOfNames(LPOLESTR* rgszNames, UINT cNames, MEMBERID* pMemId) {
    if (rgszNames == nullptr || pMemId == nullptr || cNames == 0) return E_INVALIDARG;
    // Every slot starts as MEMBERID_NIL, so any name that fails to resolve keeps that value.
    for (UINT i = 0; i < cNames; ++i) pMemId[i] = MEMBERID_NIL;

    const std::u16string_view memberName = boundedName(rgszNames[0]);
    std::vector<const FunctionEntry*> candidates;
    for (const FunctionEntry& function : entry_.functions) {
        // Several functions may share one name. The first match supplies the member id, and all
        // matches are searched for parameter names.
        if (namesEqual(function.name, memberName)) candidates.push_back(&function);
    }
    if (candidates.empty()) return DISP_E_UNKNOWNNAME;
    pMemId[0] = candidates.front()->memid;

    HRESULT result = S_OK;
    // A parameter name resolves to its zero-based position in the first candidate that has it, and
    // unnamed parameters never match. For Move(x, y), the names {Move, y} give {Move's memid, 1}.
    for (UINT i = 1; i < cNames; ++i) {
        const std::u16string_view parameterName = boundedName(rgszNames[i]);
        for (const FunctionEntry* function : candidates) {
            for (std::size_t p = 0; p < function->parameters.size(); ++p) {
                const std::u16string& name = function->parameters[p].name;
                if (!name.empty() && namesEqual(name, parameterName)) {
                    pMemId[i] = static_cast<MEMBERID>(p);
                    break;
                }
            }
            if (pMemId[i] != MEMBERID_NIL) break;
        }
        // An unknown parameter name makes the whole call DISP_E_UNKNOWNNAME, but the names after
        // it are still resolved.
        if (pMemId[i] == MEMBERID_NIL) result = DISP_E_UNKNOWNNAME;
    }
    return result;
}

HRESULT TypeInfo::GetDocumentation(MEMBERID memid, BSTR* pBstrName, BSTR* pBstrDocString,
                                   DWORD* pdwHelpContext, BSTR* pBstrHelpFile) {
    return guardedCall([&] {
        const std::u16string& helpFile = library_.attributes().helpFile;
        // MEMBERID_NIL documents the type itself rather than a member. Both paths report the
        // library's help file.
        if (memid == MEMBERID_NIL) {
            storeDocumentation(entry_.name, entry_.helpString, entry_.helpContext, helpFile,
                               pBstrName, pBstrDocString, pdwHelpContext, pBstrHelpFile);
            return S_OK;
        }
        const FunctionEntry* function = findFunction(memid);
        if (function == nullptr) return TYPE_E_ELEMENTNOTFOUND;
        storeDocumentation(function->name, function->helpString, function->helpContext, helpFile,
                           pBstrName, pBstrDocString, pdwHelpContext, pBstrHelpFile);
        return S_OK;
    });
}

HRESULT TypeInfo::GetDllEntry(MEMBERID /*memid*/, INVOKEKIND /*invKind*/, BSTR* pBstrDllName,
                              BSTR* pBstrName, WORD* pwOrdinal) {
    if (pBstrDllName != nullptr) *pBstrDllName = nullptr;
    if (pBstrName != nullptr) *pBstrName = nullptr;
    if (pwOrdinal != nullptr) *pwOrdinal = 0;
    return TYPE_E_BADMODULEKIND;
}

HRESULT TypeInfo::GetRefTypeInfo(HREFTYPE hRefType, ITypeInfo** ppTInfo) {
    if (ppTInfo == nullptr) return E_INVALIDARG;
    *ppTInfo = nullptr;
    return library_.resolveReference(hRefType, ppTInfo);
}

HRESULT TypeInfo::AddressOfMember(MEMBERID /*memid*/, INVOKEKIND /*invKind*/, PVOID* ppv) {
    if (ppv != nullptr) *ppv = nullptr;
    return TYPE_E_BADMODULEKIND;
}

HRESULT TypeInfo::CreateInstance(IUnknown* pUnkOuter, REFIID riid, PVOID* ppvObj) {
    if (ppvObj == nullptr) return E_INVALIDARG;
    *ppvObj = nullptr;
    // Only coclass entries can be instantiated, by asking CoCreateInstance for an in-process
    // server with the entry's guid as the class id.
    if (entry_.kind != TKIND_COCLASS) return TYPE_E_WRONGTYPEKIND;
    return CoCreateInstance(entry_.guid, pUnkOuter, CLSCTX_INPROC_SERVER, riid, ppvObj);
}

HRESULT TypeInfo::GetMops(MEMBERID /*memid*/, BSTR* pBstrMops) {
    if (pBstrMops == nullptr) return E_INVALIDARG;
    *pBstrMops = nullptr;
    // There is no mops string to give, so the result is null with S_OK.
    return S_OK;
}

HRESULT TypeInfo::GetContainingTypeLib(ITypeLib** ppTLib, UINT* pIndex) {
    if (ppTLib != nullptr) {
        // The library is AddRef'ed before it is handed out, so the caller owns one reference and
        // must release it.
        library_.AddRef();
        *ppTLib = &library_;
    }
    // listIndex is the position of this type among the library's listed types.
    if (pIndex != nullptr) *pIndex = entry_.listIndex;
    return S_OK;
}

void TypeInfo::ReleaseTypeAttr(TYPEATTR* pTypeAttr) { typeAttrs_.release(pTypeAttr); }

void TypeInfo::ReleaseFuncDesc(FUNCDESC* pFuncDesc) { funcDescs_.release(pFuncDesc); }

void TypeInfo::ReleaseVarDesc(VARDESC* /*pVarDesc*/) {
    // GetVarDesc never hands out a VARDESC: there is nothing to free.
}

}  // namespace orvane::com::detail
