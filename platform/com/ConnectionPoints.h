// ConnectionPoints.h: reusable IConnectionPointContainer and IConnectionPoint for objects that
// raise events. The object keeps a ConnectionPointContainer as a member, adds one connection
// point per outgoing (event) interface, answers QueryInterface(IID_IConnectionPointContainer)
// with the container, and finds its sinks through the connection point (sinks(), or the
// callback that reports each change):
//
//   Report::Report() : container_(static_cast<IReport&>(*this)) {
//       container_.addConnectionPoint(DIID_IReportEvents, SinkLimit::Single,
//                                     [this](IUnknown* sink, bool connecting) {
//                                         events_ = connecting ? ComPtr<IUnknown>(sink)
//                                                              : nullptr;
//                                     });
//   }
//   // In Report's interface table (ComObject.h), the container is reached as a member:
//   {&IID_IConnectionPointContainer, [](void* self) -> void* {
//        return static_cast<IConnectionPointContainer*>(&static_cast<Report*>(self)->container_);
//    }},
//
// The container and its connection points are parts of their owner: AddRef and Release count
// on the owner, and the container's QueryInterface is the owner's, so a client holding any of
// them keeps the owner alive. Sinks are held (AddRef'd) from Advise to Unadvise, or until the
// container is destroyed with its owner.
#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/OrvaneAutomation.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace orvane::com {

class ConnectionPointContainer;

// How many sinks a connection point accepts at a time.
enum class SinkLimit {
    Single,    // a second Advise while one sink is connected fails with CONNECT_E_ADVISELIMIT
    Multiple,  // any number
};

class ORVANE_COM_CPP_API ConnectionPoint final : public IConnectionPoint {
public:
    // Called after a sink was connected (`connecting` true) or disconnected (false) through
    // Advise or Unadvise. `sink` is the sink's pointer to the connection interface, valid
    // during the call; AddRef it to keep it.
    using SinksChanged = std::function<void(IUnknown* sink, bool connecting)>;

    // Made by ConnectionPointContainer::addConnectionPoint; disconnects its sinks (without
    // calling SinksChanged) when destroyed.
    ConnectionPoint(ConnectionPointContainer& container, const IID& iid, SinkLimit limit,
                    SinksChanged onSinksChanged);
    ~ConnectionPoint();
    ConnectionPoint(const ConnectionPoint&) = delete;
    ConnectionPoint& operator=(const ConnectionPoint&) = delete;

    const IID& connectionInterface() const noexcept { return iid_; }
    SinkLimit sinkLimit() const noexcept { return limit_; }
    // The sinks connected now, in the order they were advised, each as its pointer to the
    // connection interface (cast it to that interface).
    std::vector<ComPtr<IUnknown>> sinks() const;

    // IUnknown: IUnknown and IConnectionPoint; the count is the owner's.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG AddRef() override;
    ULONG Release() override;

    // IConnectionPoint
    HRESULT GetConnectionInterface(IID* pIID) override;
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** ppCPC) override;
    // Queries the sink for the connection interface and keeps that pointer. E_POINTER for null
    // arguments; CONNECT_E_ADVISELIMIT when a single-sink point already has its sink;
    // CONNECT_E_CANNOTCONNECT when the sink lacks the interface. Cookies are never 0.
    HRESULT Advise(IUnknown* pUnkSink, DWORD* pdwCookie) override;
    // CONNECT_E_NOCONNECTION for a cookie that names no connection.
    HRESULT Unadvise(DWORD dwCookie) override;
    // An enumerator over the connections at the time of the call.
    HRESULT EnumConnections(IEnumConnections** ppEnum) override;

private:
    struct Connection {
        DWORD cookie;
        ComPtr<IUnknown> sink;
    };

    ConnectionPointContainer& container_;
    const IID iid_;
    const SinkLimit limit_;
    const SinksChanged onSinksChanged_;
    mutable std::mutex mutex_;
    std::vector<Connection> connections_;
    DWORD nextCookie_ = 1;
};

class ORVANE_COM_CPP_API ConnectionPointContainer final : public IConnectionPointContainer {
public:
    // `owner` is the object that offers this container; it must answer
    // QueryInterface(IID_IConnectionPointContainer) with this container and outlive it (which
    // it does when the container is its member).
    explicit ConnectionPointContainer(IUnknown& owner);
    ~ConnectionPointContainer();
    ConnectionPointContainer(const ConnectionPointContainer&) = delete;
    ConnectionPointContainer& operator=(const ConnectionPointContainer&) = delete;

    // Adds the connection point for outgoing interface `iid`. Throws std::invalid_argument
    // when the container already has one for that interface.
    ConnectionPoint& addConnectionPoint(const IID& iid, SinkLimit limit,
                                        ConnectionPoint::SinksChanged onSinksChanged = {});
    // The connection point for `iid`, or null.
    ConnectionPoint* connectionPoint(const IID& iid) const;
    IUnknown& owner() const noexcept { return owner_; }

    // IUnknown: the owner's.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG AddRef() override;
    ULONG Release() override;

    // IConnectionPointContainer
    // An enumerator over the connection points, in the order they were added.
    HRESULT EnumConnectionPoints(IEnumConnectionPoints** ppEnum) override;
    // CONNECT_E_NOCONNECTION (and *ppCP null) when there is none for riid.
    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override;

private:
    IUnknown& owner_;
    std::vector<std::unique_ptr<ConnectionPoint>> points_;
};

}  // namespace orvane::com
