// ConnectionPoint.cpp: one outgoing interface of an object and the sinks advised to it.
#include "platform/com/ConnectionPoints.h"

#include "platform/com/CallGuard_p.h"
#include "platform/com/ConnectionEnumerators_p.h"

#include <algorithm>

namespace orvane::com {

ConnectionPoint::ConnectionPoint(ConnectionPointContainer& container, const IID& iid,
                                 SinkLimit limit, SinksChanged onSinksChanged)
    : container_(container), iid_(iid), limit_(limit), onSinksChanged_(std::move(onSinksChanged)) {}

ConnectionPoint::~ConnectionPoint() = default;

// Copies the list under the lock, so the caller can use the sinks without holding the mutex; the
// copies keep each sink referenced.
std::vector<ComPtr<IUnknown>> ConnectionPoint::sinks() const {
    std::lock_guard lock(mutex_);
    std::vector<ComPtr<IUnknown>> result;
    result.reserve(connections_.size());
    for (const Connection& connection : connections_) result.push_back(connection.sink);
    return result;
}

HRESULT ConnectionPoint::QueryInterface(REFIID riid, void** ppvObject) {
    if (ppvObject == nullptr) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IConnectionPoint)) {
        *ppvObject = static_cast<IConnectionPoint*>(this);
        AddRef();
        return S_OK;
    }
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

// Counts on the owner through the container, so the returned number is the owner's count, and a
// client's reference to this connection point keeps the owner alive.
ULONG ConnectionPoint::AddRef() { return container_.owner().AddRef(); }

ULONG ConnectionPoint::Release() { return container_.owner().Release(); }

HRESULT ConnectionPoint::GetConnectionInterface(IID* pIID) {
    if (pIID == nullptr) return E_POINTER;
    *pIID = iid_;
    return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** ppCPC) {
    if (ppCPC == nullptr) return E_POINTER;
    container_.AddRef();
    *ppCPC = &container_;
    return S_OK;
}

HRESULT ConnectionPoint::Advise(IUnknown* pUnkSink, DWORD* pdwCookie) {
    if (pdwCookie != nullptr) *pdwCookie = 0;
    if (pUnkSink == nullptr || pdwCookie == nullptr) return E_POINTER;
    return detail::guardedCall([&] {
        auto limitReached = [&] { return limit_ == SinkLimit::Single && !connections_.empty(); };
        {
            std::lock_guard lock(mutex_);
            if (limitReached()) return CONNECT_E_ADVISELIMIT;
        }
        // The lock is not held across the sink's QueryInterface, because that runs the sink's
        // code. That code may call back into this connection point and would deadlock on the
        // non-recursive mutex, so the limit is checked again below.
        ComPtr<IUnknown> sink;
        // A QueryInterface that succeeds but gives a null pointer is also treated as a missing
        // interface.
        if (FAILED(pUnkSink->QueryInterface(iid_, sink.putVoid())) || !sink) {
            return CONNECT_E_CANNOTCONNECT;
        }
        DWORD cookie = 0;
        {
            std::lock_guard lock(mutex_);
            // The sink's QueryInterface may have advised another sink meanwhile.
            if (limitReached()) return CONNECT_E_ADVISELIMIT;
            cookie = nextCookie_++;
            // Skips 0 when the counter wraps: the cookie 4294967295 is handed out, the counter
            // becomes 0 and is reset, so the next cookie is 1.
            if (nextCookie_ == 0) nextCookie_ = 1;
            connections_.push_back({cookie, sink});
        }
        *pdwCookie = cookie;
        // The callback runs after the lock is released, so it may call sinks(). The local sink
        // reference keeps the pointer valid during the call.
        if (onSinksChanged_) onSinksChanged_(sink.get(), true);
        return S_OK;
    });
}

HRESULT ConnectionPoint::Unadvise(DWORD dwCookie) {
    return detail::guardedCall([&] {
        ComPtr<IUnknown> sink;
        {
            std::lock_guard lock(mutex_);
            auto found = std::find_if(connections_.begin(), connections_.end(),
                                      [&](const Connection& c) { return c.cookie == dwCookie; });
            if (found == connections_.end()) return CONNECT_E_NOCONNECTION;
            // The sink is moved out so its reference is released only when this lambda returns,
            // after the lock is dropped and the callback has run.
            sink = std::move(found->sink);
            connections_.erase(found);
        }
        if (onSinksChanged_) onSinksChanged_(sink.get(), false);
        return S_OK;
    });
}

HRESULT ConnectionPoint::EnumConnections(IEnumConnections** ppEnum) {
    if (ppEnum == nullptr) return E_POINTER;
    *ppEnum = nullptr;
    return detail::guardedCall([&] {
        std::vector<detail::ConnectionItem> items;
        {
            // The snapshot is taken under the lock, each item adding a reference to its sink; the
            // enumerator itself is built after the lock is released.
            std::lock_guard lock(mutex_);
            for (const Connection& connection : connections_) {
                items.push_back({connection.sink, connection.cookie});
            }
        }
        *ppEnum = makeComObject<detail::ConnectionEnumerator>(std::move(items), 0).detach();
        return S_OK;
    });
}

}  // namespace orvane::com
