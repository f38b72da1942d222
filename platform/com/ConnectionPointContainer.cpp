// ConnectionPointContainer.cpp: the list of an object's connection points, found by interface.
#include "platform/com/ConnectionPoints.h"

#include "platform/com/CallGuard_p.h"
#include "platform/com/ConnectionEnumerators_p.h"

#include <stdexcept>

namespace orvane::com {

// Keeps a plain reference to the owner without adding a reference to it.
ConnectionPointContainer::ConnectionPointContainer(IUnknown& owner) : owner_(owner) {}

ConnectionPointContainer::~ConnectionPointContainer() = default;

ConnectionPoint& ConnectionPointContainer::addConnectionPoint(
    const IID& iid, SinkLimit limit, ConnectionPoint::SinksChanged onSinksChanged) {
    // Duplicates are refused here, so connectionPoint and FindConnectionPoint find at most one
    // point per IID.
    if (connectionPoint(iid) != nullptr) {
        throw std::invalid_argument("the container already has a connection point for that IID");
    }
    // Points are held by unique_ptr, so the returned reference and the pointers given to clients
    // stay valid as the vector grows.
    points_.push_back(
        std::make_unique<ConnectionPoint>(*this, iid, limit, std::move(onSinksChanged)));
    return *points_.back();
}

ConnectionPoint* ConnectionPointContainer::connectionPoint(const IID& iid) const {
    for (const auto& point : points_) {
        if (IsEqualIID(point->connectionInterface(), iid)) return point.get();
    }
    return nullptr;
}

HRESULT ConnectionPointContainer::QueryInterface(REFIID riid, void** ppvObject) {
    return owner_.QueryInterface(riid, ppvObject);
}

ULONG ConnectionPointContainer::AddRef() { return owner_.AddRef(); }

ULONG ConnectionPointContainer::Release() { return owner_.Release(); }

HRESULT ConnectionPointContainer::EnumConnectionPoints(IEnumConnectionPoints** ppEnum) {
    if (ppEnum == nullptr) return E_POINTER;
    *ppEnum = nullptr;
    return detail::guardedCall([&] {
        std::vector<ComPtr<IConnectionPoint>> items;
        // Each ComPtr made from a raw pointer adds a reference, and a connection point counts its
        // references on the owner, so the enumerator keeps the owner alive.
        for (const auto& point : points_) items.emplace_back(point.get());
        *ppEnum = makeComObject<detail::ConnectionPointEnumerator>(std::move(items), 0).detach();
        return S_OK;
    });
}

HRESULT ConnectionPointContainer::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) {
    if (ppCP == nullptr) return E_POINTER;
    *ppCP = nullptr;
    ConnectionPoint* point = connectionPoint(riid);
    if (point == nullptr) return CONNECT_E_NOCONNECTION;
    // The reference goes to the owner's count, the same as AddRef on the container.
    point->AddRef();
    *ppCP = point;
    return S_OK;
}

}  // namespace orvane::com
