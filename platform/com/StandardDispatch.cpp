// StandardDispatch.cpp: CreateStdDispatch, a separate object whose IDispatch forwards to a type
// info with a given instance pointer (TypeInfoDispatcher does the work), optionally aggregated
// into an outer object.
//
// The object has two faces: a private IUnknown that owns the reference count and answers
// IUnknown and IDispatch, and the IDispatch, whose IUnknown methods go to the controlling
// unknown (the outer object when aggregated, else the private IUnknown).
#include "platform/com/OrvaneAutomation.h"

#include "platform/com/CallGuard_p.h"
#include "platform/com/TypeInfoDispatcher.h"

#include <atomic>

namespace orvane::com::detail {

namespace {

class StandardDispatch final : public IDispatch {
public:
    StandardDispatch(IUnknown* outer, void* instance, ComPtr<ITypeInfo> typeInfo)
        : owner_(*this),
          controlling_(outer != nullptr ? outer : &owner_),
          instance_(instance),
          dispatcher_(std::move(typeInfo)) {}

    IUnknown* privateUnknown() { return &owner_; }

    // IUnknown, delegated to the controlling unknown.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override {
        return controlling_->QueryInterface(riid, ppvObject);
    }
    ULONG AddRef() override { return controlling_->AddRef(); }
    ULONG Release() override { return controlling_->Release(); }

    // IDispatch
    HRESULT GetTypeInfoCount(UINT* pctinfo) override {
        return dispatcher_.getTypeInfoCount(pctinfo);
    }
    HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override {
        return dispatcher_.getTypeInfo(iTInfo, lcid, ppTInfo);
    }
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                          DISPID* rgDispId) override {
        return dispatcher_.getIDsOfNames(riid, rgszNames, cNames, lcid, rgDispId);
    }
    HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                   DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                   UINT* puArgErr) override {
        return dispatcher_.invoke(instance_, dispIdMember, riid, lcid, wFlags, pDispParams,
                                  pVarResult, pExcepInfo, puArgErr);
    }

private:
    // The private IUnknown: the object's identity when not aggregated, and the reference the
    // outer object holds when aggregated.
    class Owner final : public IUnknown {
    public:
        explicit Owner(StandardDispatch& object) : object_(object) {}
        HRESULT QueryInterface(REFIID riid, void** ppvObject) override {
            if (ppvObject == nullptr) return E_POINTER;
            if (IsEqualIID(riid, IID_IUnknown)) {
                *ppvObject = static_cast<IUnknown*>(this);
            } else if (IsEqualIID(riid, IID_IDispatch)) {
                *ppvObject = static_cast<IDispatch*>(&object_);
            } else {
                *ppvObject = nullptr;
                return E_NOINTERFACE;
            }
            static_cast<IUnknown*>(*ppvObject)->AddRef();
            return S_OK;
        }
        ULONG AddRef() override { return references_.fetch_add(1, std::memory_order_relaxed) + 1; }
        ULONG Release() override {
            const ULONG remaining = references_.fetch_sub(1, std::memory_order_acq_rel) - 1;
            if (remaining == 0) delete &object_;
            return remaining;
        }

    private:
        StandardDispatch& object_;
        std::atomic<ULONG> references_{1};
    };

    Owner owner_;
    IUnknown* controlling_;
    void* instance_;
    TypeInfoDispatcher dispatcher_;
};

}  // namespace

}  // namespace orvane::com::detail

ORVANE_COM_API HRESULT CreateStdDispatch(IUnknown* punkOuter, void* pvThis, ITypeInfo* ptinfo,
                                         IUnknown** ppunkStdDisp) {
    if (ppunkStdDisp == nullptr) return E_INVALIDARG;
    *ppunkStdDisp = nullptr;
    if (pvThis == nullptr || ptinfo == nullptr) return E_INVALIDARG;
    return orvane::com::detail::guardedCall([&] {
        auto* object = new orvane::com::detail::StandardDispatch(
            punkOuter, pvThis, orvane::com::ComPtr<ITypeInfo>(ptinfo));
        *ppunkStdDisp = object->privateUnknown();
        return S_OK;
    });
}
