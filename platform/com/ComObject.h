// ComObject.h: a base for implementing COM objects in C++: IUnknown with an atomic reference
// count and a QueryInterface that answers from a table of interface identifiers.
//
//   class Counter final : public ComObject<Counter, ICounter, ISupportErrorInfo> {
//   public:
//       static std::span<const InterfaceEntry> interfaceTable() {
//           static const InterfaceEntry table[] = {
//               interfaceEntry<Counter, ICounter>(IID_ICounter),
//               interfaceEntry<Counter, ISupportErrorInfo>(IID_ISupportErrorInfo),
//           };
//           return table;
//       }
//       HRESULT Add(LONG n) override { ... }
//   };
//   ComPtr<Counter> counter = makeComObject<Counter>();   // one reference, owned by `counter`
//
// IID_IUnknown is always answered, with the first interface in the list, so that every
// QueryInterface for IUnknown gives the same pointer (COM's identity rule). A dual interface
// lists both its own IID and IID_IDispatch. The object deletes itself when the last reference
// goes; a new object starts with one reference. Aggregation is not offered.
#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/OrvaneCom.h"

#include <atomic>
#include <span>
#include <utility>

namespace orvane::com {

// One row of an interface table: an IID and how to reach that interface from the object.
struct InterfaceEntry {
    const IID* iid;
    void* (*cast)(void* object);  // `object` is the implementation class, as void*
};

template <typename Implementation, typename Interface>
InterfaceEntry interfaceEntry(const IID& iid) {
    return {&iid, [](void* object) -> void* {
                return static_cast<Interface*>(static_cast<Implementation*>(object));
            }};
}

template <typename Implementation, typename FirstInterface, typename... MoreInterfaces>
class ComObject : public FirstInterface, public MoreInterfaces... {
public:
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override {
        if (ppvObject == nullptr) return E_POINTER;
        *ppvObject = nullptr;
        auto* self = static_cast<Implementation*>(this);
        if (IsEqualIID(riid, IID_IUnknown)) {
            *ppvObject = static_cast<IUnknown*>(static_cast<FirstInterface*>(self));
        } else {
            for (const InterfaceEntry& entry : Implementation::interfaceTable()) {
                if (IsEqualIID(riid, *entry.iid)) {
                    *ppvObject = entry.cast(self);
                    break;
                }
            }
        }
        if (*ppvObject == nullptr) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    ULONG AddRef() override { return references_.fetch_add(1, std::memory_order_relaxed) + 1; }

    ULONG Release() override {
        const ULONG remaining = references_.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (remaining == 0) delete this;
        return remaining;
    }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

private:
    std::atomic<ULONG> references_{1};
};

// Creates an object with its one initial reference, owned by the returned pointer.
template <typename Implementation, typename... Args>
ComPtr<Implementation> makeComObject(Args&&... args) {
    return ComPtr<Implementation>::attach(new Implementation(std::forward<Args>(args)...));
}

}  // namespace orvane::com
