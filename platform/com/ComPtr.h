// ComPtr.h: an owning smart pointer to a COM interface (AddRef on copy, Release on destruction).
//
//   ComPtr<IClassFactory> factory;
//   HRESULT hr = CoGetClassObject(clsid, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
//                                 reinterpret_cast<void**>(factory.put()));
//   ComPtr<IDispatch> dispatch;
//   hr = object.queryInterface(IID_IDispatch, dispatch);
//
// Constructing from a raw pointer AddRefs it (the raw pointer keeps its own reference);
// ComPtr::attach adopts a reference without AddRef. Not thread-safe in itself, like any smart
// pointer; the object's count is whatever the object makes it.
#pragma once

#include "platform/com/OrvaneCom.h"

#include <cstddef>
#include <utility>

namespace orvane::com {

template <typename T>
class ComPtr {
public:
    ComPtr() noexcept = default;
    ComPtr(std::nullptr_t) noexcept {}
    // Shares the reference: AddRefs `pointer`.
    explicit ComPtr(T* pointer) noexcept : pointer_(pointer) { addRef(); }
    ComPtr(const ComPtr& other) noexcept : pointer_(other.pointer_) { addRef(); }
    ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    // From a pointer to a derived interface or implementation class.
    template <typename U>
    ComPtr(const ComPtr<U>& other) noexcept : pointer_(other.get()) {
        addRef();
    }
    ~ComPtr() { release(); }

    ComPtr& operator=(const ComPtr& other) noexcept {
        ComPtr(other).swap(*this);
        return *this;
    }
    ComPtr& operator=(ComPtr&& other) noexcept {
        ComPtr(std::move(other)).swap(*this);
        return *this;
    }
    ComPtr& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }

    // Adopts a reference the caller owns (no AddRef).
    static ComPtr attach(T* pointer) noexcept {
        ComPtr result;
        result.pointer_ = pointer;
        return result;
    }
    // Gives up the reference without releasing it.
    T* detach() noexcept { return std::exchange(pointer_, nullptr); }

    T* get() const noexcept { return pointer_; }
    T* operator->() const noexcept { return pointer_; }
    T& operator*() const noexcept { return *pointer_; }
    explicit operator bool() const noexcept { return pointer_ != nullptr; }

    // Releases the current reference and returns the slot for an out-parameter.
    T** put() noexcept {
        reset();
        return &pointer_;
    }
    // The same as void**, for QueryInterface-style out-parameters.
    void** putVoid() noexcept { return reinterpret_cast<void**>(put()); }

    void reset() noexcept { release(); }
    void swap(ComPtr& other) noexcept { std::swap(pointer_, other.pointer_); }

    // QueryInterface for `iid` into `result` (emptied first); the HRESULT of the call, or
    // E_POINTER when this pointer is empty.
    template <typename U>
    HRESULT queryInterface(REFIID iid, ComPtr<U>& result) const noexcept {
        result.reset();
        if (pointer_ == nullptr) return E_POINTER;
        return pointer_->QueryInterface(iid, result.putVoid());
    }

    // Hands out a new reference (AddRef'd) in the form of an out-parameter, for returning
    // this object to a caller.
    HRESULT copyTo(T** out) const noexcept {
        if (out == nullptr) return E_POINTER;
        *out = pointer_;
        addRef();
        return S_OK;
    }

    friend bool operator==(const ComPtr& a, const ComPtr& b) noexcept {
        return a.pointer_ == b.pointer_;
    }
    friend bool operator==(const ComPtr& a, std::nullptr_t) noexcept {
        return a.pointer_ == nullptr;
    }

private:
    void addRef() const noexcept {
        if (pointer_ != nullptr) pointer_->AddRef();
    }
    void release() noexcept {
        if (T* old = std::exchange(pointer_, nullptr)) old->Release();
    }

    T* pointer_ = nullptr;
};

}  // namespace orvane::com
