// ErrorInfo.cpp: error objects (IErrorInfo + ICreateErrorInfo) and the per-thread slot that
// SetErrorInfo fills and GetErrorInfo empties.
//
// A server that fails a call describes the failure in an error object and puts it in the
// calling thread's slot; the caller takes it out with GetErrorInfo. The slot is thread_local:
// error information set on one thread is never seen on another. A thread's remaining error
// object is released when the thread ends.
#include "platform/com/ErrorInfo_p.h"

#include "platform/com/ComObject.h"
#include "platform/com/OrvaneCom.h"
#include "platform/text/Utf8.h"

#include <new>
#include <string>

namespace orvane::com {
namespace {

class ErrorObject final : public ComObject<ErrorObject, ICreateErrorInfo, IErrorInfo> {
public:
    static std::span<const InterfaceEntry> interfaceTable() {
        static const InterfaceEntry table[] = {
            interfaceEntry<ErrorObject, ICreateErrorInfo>(IID_ICreateErrorInfo),
            interfaceEntry<ErrorObject, IErrorInfo>(IID_IErrorInfo),
        };
        return table;
    }

    // ICreateErrorInfo
    HRESULT SetGUID(REFGUID rguid) override {
        guid_ = rguid;
        return S_OK;
    }
    HRESULT SetSource(LPOLESTR szSource) override { return assign(source_, szSource); }
    HRESULT SetDescription(LPOLESTR szDescription) override {
        return assign(description_, szDescription);
    }
    HRESULT SetHelpFile(LPOLESTR szHelpFile) override { return assign(helpFile_, szHelpFile); }
    HRESULT SetHelpContext(DWORD dwHelpContext) override {
        helpContext_ = dwHelpContext;
        return S_OK;
    }

    // IErrorInfo
    HRESULT GetGUID(GUID* pGUID) override {
        if (pGUID == nullptr) return E_INVALIDARG;
        *pGUID = guid_;
        return S_OK;
    }
    HRESULT GetSource(BSTR* pBstrSource) override { return copyOut(source_, pBstrSource); }
    HRESULT GetDescription(BSTR* pBstrDescription) override {
        return copyOut(description_, pBstrDescription);
    }
    HRESULT GetHelpFile(BSTR* pBstrHelpFile) override { return copyOut(helpFile_, pBstrHelpFile); }
    HRESULT GetHelpContext(DWORD* pdwHelpContext) override {
        if (pdwHelpContext == nullptr) return E_INVALIDARG;
        *pdwHelpContext = helpContext_;
        return S_OK;
    }

private:
    static HRESULT assign(std::u16string& field, LPCOLESTR text) {
        try {
            field = text != nullptr ? std::u16string(text) : std::u16string();
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }
    static HRESULT copyOut(const std::u16string& field, BSTR* out) {
        if (out == nullptr) return E_INVALIDARG;
        *out = SysAllocStringLen(field.data(), static_cast<UINT>(field.size()));
        return *out != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    GUID guid_ = GUID_NULL;
    std::u16string source_;
    std::u16string description_;
    std::u16string helpFile_;
    DWORD helpContext_ = 0;
};

// The calling thread's error object; released when the thread ends.
class ThreadErrorSlot {
public:
    ~ThreadErrorSlot() { replace(nullptr); }
    // Stores `info` (the slot takes over the caller's reference) and releases the old one.
    void replace(IErrorInfo* info) {
        IErrorInfo* old = std::exchange(info_, info);
        if (old != nullptr) old->Release();
    }
    IErrorInfo* take() { return std::exchange(info_, nullptr); }

private:
    IErrorInfo* info_ = nullptr;
};

thread_local ThreadErrorSlot threadErrorSlot;

}  // namespace

void detail::setErrorInfoText(std::string_view source, std::string_view description) {
    try {
        ComPtr<ErrorObject> error = makeComObject<ErrorObject>();
        std::u16string source16 = text::utf8ToUtf16(source);
        std::u16string description16 = text::utf8ToUtf16(description);
        error->SetSource(source16.data());
        error->SetDescription(description16.data());
        SetErrorInfo(0, static_cast<IErrorInfo*>(error.get()));
    } catch (const std::bad_alloc&) {}
}

}  // namespace orvane::com

HRESULT CreateErrorInfo(ICreateErrorInfo** pperrinfo) {
    if (pperrinfo == nullptr) return E_INVALIDARG;
    *pperrinfo = nullptr;
    try {
        *pperrinfo = orvane::com::makeComObject<orvane::com::ErrorObject>().detach();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT SetErrorInfo(ULONG dwReserved, IErrorInfo* perrinfo) {
    if (dwReserved != 0) return E_INVALIDARG;
    if (perrinfo != nullptr) perrinfo->AddRef();
    orvane::com::threadErrorSlot.replace(perrinfo);
    return S_OK;
}

HRESULT GetErrorInfo(ULONG dwReserved, IErrorInfo** pperrinfo) {
    if (pperrinfo == nullptr) return E_INVALIDARG;
    *pperrinfo = nullptr;
    if (dwReserved != 0) return E_INVALIDARG;
    *pperrinfo = orvane::com::threadErrorSlot.take();
    return *pperrinfo != nullptr ? S_OK : S_FALSE;
}
