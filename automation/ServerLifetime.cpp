// ServerLifetime.cpp: the server's object, lock and factory-reference counts.
#include "automation/ServerLifetime.h"

namespace orvane {

namespace {

// Decrements unless the count is already zero.
void decrementToZero(std::atomic<long>& count) noexcept {
    // Loads the count, and while it is above zero tries to swap in one less; a failed
    // compare_exchange_weak reloads `current`, so the loop stops once the count is seen at zero.
    // With a count of 1 and two threads decrementing together, one writes 0 and the other reloads
    // 0 and stops, so the count never goes below zero.
    long current = count.load();
    while (current > 0 && !count.compare_exchange_weak(current, current - 1)) {}
}

}  // namespace

// A function-local static, built on the first call; C++ makes that first construction thread-safe.
ServerLifetime& ServerLifetime::instance() noexcept {
    static ServerLifetime lifetime;
    return lifetime;
}

void ServerLifetime::objectCreated() noexcept { ++objects_; }
void ServerLifetime::objectDestroyed() noexcept { decrementToZero(objects_); }
void ServerLifetime::lockServer() noexcept { ++locks_; }
void ServerLifetime::unlockServer() noexcept { decrementToZero(locks_); }
void ServerLifetime::factoryReferenceAdded() noexcept { ++factoryReferences_; }
void ServerLifetime::factoryReferenceReleased() noexcept { decrementToZero(factoryReferences_); }

long ServerLifetime::objectCount() const noexcept { return objects_.load(); }
long ServerLifetime::lockCount() const noexcept { return locks_.load(); }
long ServerLifetime::factoryReferenceCount() const noexcept { return factoryReferences_.load(); }

// The three counts are read one after another, not as one snapshot, so each reflects its own
// moment of reading.
bool ServerLifetime::canUnloadNow() const noexcept {
    return objectCount() == 0 && lockCount() == 0 && factoryReferenceCount() == 0;
}

}  // namespace orvane
