// The tool's late-bound automation client: activation by ProgID and calls through IDispatch.
#include "tools/orvane/AutomationClient.h"

#include "platform/com/BString.h"
#include "platform/com/ComPtr.h"
#include "platform/text/Utf8.h"
#include "tools/orvane/ServerLibrary.h"

#include <utility>

namespace orvane::tool {
namespace {

std::string utf8(std::u16string_view text) { return orvane::text::utf16ToUtf8(text); }

// A VARIANT holding `value`; the caller clears it.
VARIANT toVariant(const AutomationValue& value) {
    VARIANT variant;
    VariantInit(&variant);
    // A string becomes a VT_BSTR converted from UTF-8, a bool becomes VT_BOOL with VARIANT_TRUE
    // (-1) or VARIANT_FALSE (0), and the remaining alternative becomes a VT_UI2.
    if (const auto* text = std::get_if<std::string>(&value)) {
        variant.vt = VT_BSTR;
        variant.bstrVal = com::BString::fromUtf8(*text).detach();
    } else if (const auto* flag = std::get_if<bool>(&value)) {
        variant.vt = VT_BOOL;
        variant.boolVal = *flag ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        variant.vt = VT_UI2;
        variant.uiVal = std::get<std::uint16_t>(value);
    }
    return variant;
}

// The arguments of one Invoke, in the reverse order DISPPARAMS wants, cleared at the end.
class InvokeArguments {
public:
    explicit InvokeArguments(const std::vector<AutomationValue>& arguments) {
        variants_.reserve(arguments.size());
        // DISPPARAMS holds the last argument first, so the list is walked backwards: {true, 1}
        // gives rgvarg[0] = VT_UI2 1 and rgvarg[1] = VT_BOOL true.
        for (auto it = arguments.rbegin(); it != arguments.rend(); ++it)
            variants_.push_back(toVariant(*it));
    }
    ~InvokeArguments() {
        for (VARIANT& variant : variants_) VariantClear(&variant);
    }
    // Copying is deleted because two copies would clear the same BSTRs twice.
    InvokeArguments(const InvokeArguments&) = delete;
    InvokeArguments& operator=(const InvokeArguments&) = delete;

    // An empty argument list gives a null rgvarg with cArgs 0.
    VARIANT* data() { return variants_.empty() ? nullptr : variants_.data(); }
    UINT count() const { return static_cast<UINT>(variants_.size()); }

private:
    std::vector<VARIANT> variants_;
};

// The EXCEPINFO strings, freed at the end.
struct ExceptionInfo {
    // Zero-initialized so that fields Invoke leaves unset stay null, and SysFreeString on a null
    // BSTR does nothing.
    EXCEPINFO info{};
    ~ExceptionInfo() {
        SysFreeString(info.bstrSource);
        SysFreeString(info.bstrDescription);
        SysFreeString(info.bstrHelpFile);
    }
};

std::string notRegistered(const std::string& progId) {
    return progId + " is not registered; run `orvane register` first";
}

}  // namespace

AutomationClient::AutomationClient(std::u16string_view progId) : progId_(utf8(progId)) {
    // CoInitialize also returns S_FALSE when this thread is already in an apartment; that counts
    // as success and still needs its own CoUninitialize.
    const HRESULT entered = CoInitialize(nullptr);
    if (FAILED(entered)) {
        throw AutomationError("cannot enter a COM apartment: " + describeHResult(entered), entered);
    }
    apartmentEntered_ = true;
    try {
        const std::u16string progIdText(progId);
        CLSID clsid{};
        const HRESULT found = CLSIDFromProgID(progIdText.c_str(), &clsid);
        if (FAILED(found)) throw AutomationError(notRegistered(progId_), found);
        const HRESULT created = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER,
                                                 IID_IDispatch, reinterpret_cast<void**>(&object_));
        // An unregistered class found at creation gets the same hint as an unknown ProgID.
        if (created == REGDB_E_CLASSNOTREG) throw AutomationError(notRegistered(progId_), created);
        if (FAILED(created)) {
            std::string message = "cannot create " + progId_ + ": " + describeHResult(created);
            com::ComPtr<IErrorInfo> error;
            com::BString description;
            // The server's IErrorInfo description, when one is set and non-empty, is appended in
            // parentheses.
            if (GetErrorInfo(0, error.put()) == S_OK && error &&
                SUCCEEDED(error->GetDescription(description.put())) && description.length() > 0) {
                message += " (" + description.toUtf8() + ")";
            }
            // These codes mean the registered library could not be found or loaded, so registering
            // again is suggested.
            if (created == CO_E_DLLNOTFOUND || created == CO_E_ERRORINDLL)
                message += "; run `orvane register` again";
            throw AutomationError(message, created);
        }
    } catch (...) {
        // A throwing constructor never runs the destructor, so the apartment entered above is left
        // here before the error propagates.
        CoUninitialize();
        throw;
    }
}

AutomationClient::~AutomationClient() {
    // The object is released before the apartment is left.
    if (object_ != nullptr) object_->Release();
    if (apartmentEntered_) CoUninitialize();
}

DISPID AutomationClient::memberId(std::u16string_view name) const {
    std::u16string nameText(name);
    // GetIDsOfNames takes non-const name pointers, so the name is copied into a writable string
    // first.
    LPOLESTR names[] = {nameText.data()};
    DISPID id = DISPID_UNKNOWN;
    const HRESULT found = object_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(found)) {
        throw AutomationError(
            progId_ + " has no member " + utf8(name) + ": " + describeHResult(found), found);
    }
    return id;
}

void AutomationClient::invoke(std::u16string_view name, WORD flags,
                              const std::vector<AutomationValue>& arguments) {
    const DISPID id = memberId(name);
    InvokeArguments variants(arguments);
    DISPID propertyValue = DISPID_PROPERTYPUT;
    DISPPARAMS params{};
    params.rgvarg = variants.data();
    params.cArgs = variants.count();
    // IDispatch requires a property put to name its single argument DISPID_PROPERTYPUT; methods
    // pass positional arguments only.
    if (flags == DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &propertyValue;
        params.cNamedArgs = 1;
    }
    ExceptionInfo exception;
    UINT argumentError = 0;
    // No result VARIANT is requested, so any value the member returns is discarded.
    const HRESULT invoked = object_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                                            nullptr, &exception.info, &argumentError);
    if (SUCCEEDED(invoked)) return;
    const std::string member = progId_ + "." + utf8(name);
    if (invoked == DISP_E_EXCEPTION) {
        // A deferred fill-in must run before scode and bstrDescription hold the server's error.
        if (exception.info.pfnDeferredFillIn != nullptr)
            exception.info.pfnDeferredFillIn(&exception.info);
        // A non-zero scode is preferred; a zero scode falls back to DISP_E_EXCEPTION itself.
        const HRESULT code = exception.info.scode != 0 ? exception.info.scode : invoked;
        // The description is taken out and the field nulled, so ExceptionInfo's destructor does
        // not free the string handed to BString::attach; an empty description falls back to the
        // HRESULT text.
        const std::string description =
            com::BString::attach(std::exchange(exception.info.bstrDescription, nullptr)).toUtf8();
        throw AutomationError(
            member + " failed: " + (description.empty() ? describeHResult(code) : description),
            code);
    }
    throw AutomationError(member + " failed: " + describeHResult(invoked), invoked);
}

void AutomationClient::putProperty(std::u16string_view name, const AutomationValue& value) {
    invoke(name, DISPATCH_PROPERTYPUT, {value});
}

void AutomationClient::callMethod(std::u16string_view name,
                                  const std::vector<AutomationValue>& arguments) {
    invoke(name, DISPATCH_METHOD, arguments);
}

}  // namespace orvane::tool
