// TaskMemory.cpp: CoTaskMemAlloc and friends, the allocator for memory that one side of an
// interface call allocates and the other frees (ProgID and GUID strings, for instance).
// It is the C heap: hosts and servers link the same C library, so either side may free.
#include "platform/com/OrvaneCom.h"

#include <cstdlib>

void* CoTaskMemAlloc(SIZE_T cb) {
    // A zero-byte request still gives a distinct pointer, as callers expect a non-null result.
    return std::malloc(cb == 0 ? 1 : cb);
}

void* CoTaskMemRealloc(void* pv, SIZE_T cb) {
    if (pv == nullptr) return CoTaskMemAlloc(cb);
    if (cb == 0) {
        std::free(pv);
        return nullptr;
    }
    return std::realloc(pv, cb);
}

void CoTaskMemFree(void* pv) { std::free(pv); }
