// DispatchCall.cpp: binds the arguments of an Invoke to a vtable member's parameters and calls
// the member through libffi (see DispatchCall_p.h).
//
// Every parameter gets one slot. A slot either lends the caller's argument (an argument of the
// parameter's exact type is passed as it is, without a copy) or holds a temporary VARIANT: a
// converted argument, a default value, or the buffer the [out, retval] parameter writes into.
// Temporaries are cleared after the call; the retval buffer moves into the result.
#include "platform/com/DispatchCall_p.h"

#include <ffi.h>

#include <cstring>
#include <optional>
#include <vector>

namespace orvane::com::detail {

namespace {

// VARIANT passed by value: 24 bytes, 8-aligned, so the x86-64 calling convention passes it in
// memory; libffi is told its exact layout (tag, three reserved words, 16-byte value).
ffi_type* variantFfiType() {
    static ffi_type* const type = [] {
        static ffi_type* elements[] = {&ffi_type_uint16, &ffi_type_uint16, &ffi_type_uint16,
                                       &ffi_type_uint16, &ffi_type_uint64, &ffi_type_uint64,
                                       nullptr};
        static ffi_type variant{0, 0, FFI_TYPE_STRUCT, elements};
        ffi_get_struct_offsets(FFI_DEFAULT_ABI, &variant, nullptr);
        return &variant;
    }();
    return type;
}

// The libffi type of a parameter passed by value as `vt` (not VT_VARIANT).
ffi_type* ffiTypeOfValue(VARTYPE vt) {
    if ((vt & (VT_BYREF | VT_ARRAY)) != 0) return &ffi_type_pointer;
    switch (vt) {
    case VT_I1: return &ffi_type_sint8;
    case VT_UI1: return &ffi_type_uint8;
    case VT_I2:
    case VT_BOOL: return &ffi_type_sint16;
    case VT_UI2: return &ffi_type_uint16;
    case VT_I4:
    case VT_INT:
    case VT_ERROR: return &ffi_type_sint32;
    case VT_UI4:
    case VT_UINT: return &ffi_type_uint32;
    case VT_I8:
    case VT_CY: return &ffi_type_sint64;  // CY is an 8-byte union passed like an integer
    case VT_UI8: return &ffi_type_uint64;
    case VT_R4: return &ffi_type_float;
    case VT_R8:
    case VT_DATE: return &ffi_type_double;
    case VT_VARIANT: return variantFfiType();
    default: return &ffi_type_pointer;  // VT_BSTR, VT_DISPATCH, VT_UNKNOWN
    }
}

bool isMissingMarker(const VARIANT& argument) {
    return argument.vt == VT_ERROR && argument.scode == DISP_E_PARAMNOTFOUND;
}

// Where a value of a VARIANT starts: every member of its value union starts there.
void* valueAddress(VARIANT& variant) { return &variant.llVal; }

struct ArgumentSlot {
    VARIANT temporary;
    void* pointer = nullptr;  // the value of a pointer parameter
    LCID lcid = 0;

    ArgumentSlot() { std::memset(&temporary, 0, sizeof temporary); }
    ArgumentSlot(const ArgumentSlot&) = delete;
    ArgumentSlot& operator=(const ArgumentSlot&) = delete;
    ~ArgumentSlot() { VariantClear(&temporary); }
};

class VtableCall {
public:
    VtableCall(const FunctionEntry& function, DISPPARAMS& params, UINT* argumentError)
        : function_(function),
          params_(params),
          argumentError_(argumentError),
          slots_(function.parameters.size()) {}

    HRESULT bind();
    HRESULT call(void* instance);
    void takeResult(VARIANT* result);

private:
    HRESULT mapArguments(std::vector<std::optional<UINT>>& argumentOf);
    HRESULT bindParameter(std::size_t index, std::optional<UINT> argumentIndex);
    HRESULT bindRetval(std::size_t index);
    HRESULT bindArgument(std::size_t index, VARIANT& argument, UINT argumentIndex);
    void bindFromSlotTemporary(std::size_t index);
    void pass(ffi_type* type, void* value) {
        types_.push_back(type);
        values_.push_back(value);
    }
    HRESULT failArgument(HRESULT hr, UINT argumentIndex) {
        if (argumentError_ != nullptr) *argumentError_ = argumentIndex;
        return hr;
    }
    // The error of a failed VariantChangeType of an argument: overflow stays overflow, out of
    // memory stays out of memory, anything else is a type mismatch.
    HRESULT failConversion(HRESULT hr, UINT argumentIndex) {
        if (hr == E_OUTOFMEMORY) return hr;
        return failArgument(hr == DISP_E_OVERFLOW ? hr : DISP_E_TYPEMISMATCH, argumentIndex);
    }

    const FunctionEntry& function_;
    DISPPARAMS& params_;
    UINT* argumentError_;
    std::vector<ArgumentSlot> slots_;
    std::vector<ffi_type*> types_;
    std::vector<void*> values_;
    void* instance_ = nullptr;
    std::optional<std::size_t> retval_;
};

HRESULT VtableCall::mapArguments(std::vector<std::optional<UINT>>& argumentOf) {
    const UINT argumentCount = params_.cArgs;
    const UINT namedCount = params_.cNamedArgs;
    if (namedCount > argumentCount || (argumentCount > 0 && params_.rgvarg == nullptr) ||
        (namedCount > 0 && params_.rgdispidNamedArgs == nullptr)) {
        return E_INVALIDARG;
    }
    const std::vector<ParameterEntry>& parameters = function_.parameters;
    std::vector<std::size_t> supplied;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].isSupplied()) supplied.push_back(i);
    }
    if (argumentCount > supplied.size()) return DISP_E_BADPARAMCOUNT;

    argumentOf.assign(parameters.size(), std::nullopt);
    bool namedBeyondValue = false;
    for (UINT n = 0; n < namedCount; ++n) {
        const DISPID id = params_.rgdispidNamedArgs[n];
        std::optional<std::size_t> target;
        if (id == DISPID_PROPERTYPUT) {
            if (function_.isPropertySetter() && !supplied.empty()) target = supplied.back();
        } else {
            namedBeyondValue = true;
            if (id >= 0 && static_cast<std::size_t>(id) < parameters.size() &&
                parameters[static_cast<std::size_t>(id)].isSupplied()) {
                target = static_cast<std::size_t>(id);
            }
        }
        if (!target || argumentOf[*target]) return failArgument(DISP_E_PARAMNOTFOUND, n);
        argumentOf[*target] = n;
    }

    // Positional arguments fill the parameters from the first one; rgvarg holds them last
    // argument first.
    const UINT positionalCount = argumentCount - namedCount;
    for (UINT k = 0; k < positionalCount; ++k) {
        const std::size_t target = supplied[k];
        const UINT argumentIndex = argumentCount - 1 - k;
        if (argumentOf[target]) return failArgument(DISP_E_PARAMNOTFOUND, argumentIndex);
        argumentOf[target] = argumentIndex;
    }

    for (std::size_t i : supplied) {
        if (!argumentOf[i] && !parameters[i].isOptional()) {
            return namedBeyondValue ? DISP_E_PARAMNOTOPTIONAL : DISP_E_BADPARAMCOUNT;
        }
    }
    return S_OK;
}

HRESULT VtableCall::bind() {
    std::vector<std::optional<UINT>> argumentOf;
    HRESULT hr = mapArguments(argumentOf);
    if (FAILED(hr)) return hr;

    types_.reserve(slots_.size() + 1);
    values_.reserve(slots_.size() + 1);
    pass(&ffi_type_pointer, &instance_);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        hr = bindParameter(i, argumentOf[i]);
        if (FAILED(hr)) return hr;
    }
    return S_OK;
}

HRESULT VtableCall::bindParameter(std::size_t index, std::optional<UINT> argumentIndex) {
    const ParameterEntry& parameter = function_.parameters[index];
    ArgumentSlot& slot = slots_[index];
    if (parameter.isRetval()) return bindRetval(index);
    if (parameter.isLcid()) {
        slot.lcid = LOCALE_USER_DEFAULT;
        pass(&ffi_type_uint32, &slot.lcid);
        return S_OK;
    }

    if (argumentIndex) {
        VARIANT& argument = params_.rgvarg[*argumentIndex];
        // VT_ERROR / DISP_E_PARAMNOTFOUND stands for a left-out argument: it takes the default
        // of a parameter that has one, and an optional VARIANT receives it as it is.
        if (isMissingMarker(argument) && !parameter.isOptional()) {
            return failArgument(DISP_E_PARAMNOTOPTIONAL, *argumentIndex);
        }
        if (!(parameter.hasDefault() && isMissingMarker(argument))) {
            return bindArgument(index, argument, *argumentIndex);
        }
    }

    if (parameter.hasDefault()) {
        const HRESULT hr = VariantCopy(&slot.temporary, &parameter.defaultValue.get());
        if (FAILED(hr)) return hr;
    } else {
        // An optional VARIANT without a default receives the "missing" marker.
        slot.temporary.vt = VT_ERROR;
        slot.temporary.scode = DISP_E_PARAMNOTFOUND;
    }
    bindFromSlotTemporary(index);
    return S_OK;
}

// Passes the slot's temporary in the form the parameter takes.
void VtableCall::bindFromSlotTemporary(std::size_t index) {
    const ParameterEntry& parameter = function_.parameters[index];
    ArgumentSlot& slot = slots_[index];
    const VARTYPE vt = parameter.variantType;
    if ((vt & VT_BYREF) != 0) {
        slot.pointer = (vt & ~VT_BYREF) == VT_VARIANT ? static_cast<void*>(&slot.temporary)
                                                      : valueAddress(slot.temporary);
        pass(&ffi_type_pointer, &slot.pointer);
    } else if (vt == VT_VARIANT) {
        pass(variantFfiType(), &slot.temporary);
    } else {
        pass(ffiTypeOfValue(vt), valueAddress(slot.temporary));
    }
}

HRESULT VtableCall::bindRetval(std::size_t index) {
    const ParameterEntry& parameter = function_.parameters[index];
    ArgumentSlot& slot = slots_[index];
    retval_ = index;
    // The callee writes the value (or, for VARIANT*, the whole VARIANT) into the temporary,
    // which is still all zero bits: VT_EMPTY with a null value.
    const VARTYPE target = parameter.variantType & ~VT_BYREF;
    slot.pointer =
        target == VT_VARIANT ? static_cast<void*>(&slot.temporary) : valueAddress(slot.temporary);
    pass(&ffi_type_pointer, &slot.pointer);
    return S_OK;
}

HRESULT VtableCall::bindArgument(std::size_t index, VARIANT& argument, UINT argumentIndex) {
    const ParameterEntry& parameter = function_.parameters[index];
    ArgumentSlot& slot = slots_[index];
    const VARTYPE vt = parameter.variantType;

    if ((vt & VT_BYREF) != 0) {
        const VARTYPE target = vt & ~VT_BYREF;
        if (argument.vt == vt) {
            slot.pointer = argument.byref;
        } else if (target == VT_VARIANT) {
            slot.pointer = &argument;
        } else if ((target & VT_ARRAY) != 0) {
            if (argument.vt != target) return failArgument(DISP_E_TYPEMISMATCH, argumentIndex);
            const HRESULT hr = VariantCopy(&slot.temporary, &argument);
            if (FAILED(hr)) return hr;
            slot.pointer = valueAddress(slot.temporary);
        } else {
            // Not a reference of the parameter's type: the member gets a converted temporary.
            const HRESULT hr = VariantChangeType(&slot.temporary, &argument, 0, target);
            if (FAILED(hr)) return failConversion(hr, argumentIndex);
            slot.pointer = valueAddress(slot.temporary);
        }
        if (slot.pointer == nullptr) return failArgument(DISP_E_TYPEMISMATCH, argumentIndex);
        pass(&ffi_type_pointer, &slot.pointer);
        return S_OK;
    }

    if (vt == VT_VARIANT) {
        VARIANT* source = &argument;
        if (argument.vt == (VT_BYREF | VT_VARIANT)) {
            if (argument.pvarVal == nullptr) {
                return failArgument(DISP_E_TYPEMISMATCH, argumentIndex);
            }
            source = argument.pvarVal;
        }
        pass(variantFfiType(), source);
        return S_OK;
    }

    if ((vt & VT_ARRAY) != 0) {
        if (argument.vt == vt) {
            pass(&ffi_type_pointer, &argument.parray);
        } else if (argument.vt == (VT_BYREF | vt) && argument.pparray != nullptr) {
            pass(&ffi_type_pointer, argument.pparray);
        } else {
            return failArgument(DISP_E_TYPEMISMATCH, argumentIndex);
        }
        return S_OK;
    }

    if (argument.vt == vt) {
        pass(ffiTypeOfValue(vt), valueAddress(argument));
        return S_OK;
    }
    const HRESULT hr = VariantChangeType(&slot.temporary, &argument, 0, vt);
    if (FAILED(hr)) return failConversion(hr, argumentIndex);
    pass(ffiTypeOfValue(vt), valueAddress(slot.temporary));
    return S_OK;
}

HRESULT VtableCall::call(void* instance) {
    instance_ = instance;
    ffi_cif cif;
    if (ffi_prep_cif(&cif, FFI_DEFAULT_ABI, static_cast<unsigned>(types_.size()), &ffi_type_sint32,
                     types_.data()) != FFI_OK) {
        return DISP_E_BADCALLEE;
    }
    void* const* vtable = *static_cast<void* const* const*>(instance);
    void* const member = vtable[static_cast<std::size_t>(function_.vtableOffset) / sizeof(void*)];
    ffi_arg returned = 0;
    ffi_call(&cif, FFI_FN(member), &returned, values_.data());
    const HRESULT hr = static_cast<HRESULT>(static_cast<int32_t>(returned));
    if (retval_ && SUCCEEDED(hr)) {
        const ParameterEntry& parameter = function_.parameters[*retval_];
        const VARTYPE target = parameter.variantType & ~VT_BYREF;
        if (target != VT_VARIANT) slots_[*retval_].temporary.vt = target;
    }
    return hr;
}

void VtableCall::takeResult(VARIANT* result) {
    if (!retval_ || result == nullptr) return;
    VARIANT& value = slots_[*retval_].temporary;
    *result = value;
    std::memset(&value, 0, sizeof value);
}

// EXCEPINFO for a member that failed with `hr`: scode, and the thread's error information
// when the object says it supports error information on this interface.
void fillExceptionInfo(HRESULT hr, void* instance, const IID& interfaceId, EXCEPINFO& exception) {
    std::memset(&exception, 0, sizeof exception);
    exception.scode = hr;
    auto* object = static_cast<IUnknown*>(instance);
    ISupportErrorInfo* support = nullptr;
    if (FAILED(object->QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(&support))) ||
        support == nullptr) {
        return;
    }
    const bool supported = support->InterfaceSupportsErrorInfo(interfaceId) == S_OK;
    support->Release();
    if (!supported) return;
    IErrorInfo* error = nullptr;
    if (GetErrorInfo(0, &error) != S_OK || error == nullptr) return;
    error->GetSource(&exception.bstrSource);
    error->GetDescription(&exception.bstrDescription);
    error->GetHelpFile(&exception.bstrHelpFile);
    error->GetHelpContext(&exception.dwHelpContext);
    error->Release();
}

}  // namespace

HRESULT callThroughVtable(const FunctionEntry& function, void* instance, const IID& interfaceId,
                          DISPPARAMS& params, VARIANT* result, EXCEPINFO* exception,
                          UINT* argumentError) {
    VtableCall call(function, params, argumentError);
    HRESULT hr = call.bind();
    if (FAILED(hr)) return hr;
    hr = call.call(instance);
    if (FAILED(hr)) {
        if (exception == nullptr) return hr;
        fillExceptionInfo(hr, instance, interfaceId, *exception);
        return DISP_E_EXCEPTION;
    }
    call.takeResult(result);
    return hr;
}

}  // namespace orvane::com::detail
