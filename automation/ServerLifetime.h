// ServerLifetime.h: the counts that decide whether the in-process server may be unloaded.
//
// Every live automation object and every server lock (IClassFactory::LockServer) counts; so
// does every reference to a class factory that a client holds. The library may be unloaded
// (DllCanUnloadNow answers S_OK) only when all are zero. The counts change with interlocked
// increments and decrements, so any thread may change them, though the objects themselves live
// in the apartment that created them.
//
// One set of counts per program image: liborvane.so has its own, and so has a program that
// links orvane_automation statically.
#pragma once

#include <atomic>

namespace orvane {

class ServerLifetime {
public:
    // The counts of this program image.
    static ServerLifetime& instance() noexcept;

    void objectCreated() noexcept;
    void objectDestroyed() noexcept;
    // LockServer(TRUE) and LockServer(FALSE). An unlock without a lock is ignored, so a client
    // that unlocks too often cannot make the count negative.
    void lockServer() noexcept;
    void unlockServer() noexcept;
    // A client took or dropped a reference to a class factory.
    void factoryReferenceAdded() noexcept;
    void factoryReferenceReleased() noexcept;

    long objectCount() const noexcept;
    long lockCount() const noexcept;
    long factoryReferenceCount() const noexcept;

    // True when no object is alive, no lock is held and no factory reference is outstanding.
    bool canUnloadNow() const noexcept;

private:
    ServerLifetime() = default;

    std::atomic<long> objects_{0};
    std::atomic<long> locks_{0};
    std::atomic<long> factoryReferences_{0};
};

}  // namespace orvane
