// BString.h: an owning BSTR (SysFreeString on destruction) that converts to and from UTF-8.
//
//   BString name = BString::fromUtf8("Counter");
//   object->SetName(name.get());              // lends the BSTR
//   BString result;
//   object->GetName(result.put());            // receives a BSTR the callee allocated
//   std::string text = result.toUtf8();
//
// A default BString is a null BSTR, which COM treats as the empty string. Allocation failure
// throws std::bad_alloc. Not here: BSTR functions themselves (OrvaneCom.h).
#pragma once

#include "platform/com/OrvaneCom.h"
#include "platform/text/Utf8.h"

#include <cstddef>
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace orvane::com {

class BString {
public:
    BString() noexcept = default;
    // Copies the text (which may hold NUL characters).
    explicit BString(std::u16string_view text) : bstr_(allocate(text)) {}
    static BString fromUtf8(std::string_view utf8) { return BString(text::utf8ToUtf16(utf8)); }
    // Adopts a BSTR the caller owns.
    static BString attach(BSTR bstr) noexcept {
        BString result;
        result.bstr_ = bstr;
        return result;
    }

    BString(const BString& other) : bstr_(other.bstr_ ? allocate(other.view()) : nullptr) {}
    BString(BString&& other) noexcept : bstr_(std::exchange(other.bstr_, nullptr)) {}
    BString& operator=(const BString& other) {
        BString(other).swap(*this);
        return *this;
    }
    BString& operator=(BString&& other) noexcept {
        BString(std::move(other)).swap(*this);
        return *this;
    }
    ~BString() { SysFreeString(bstr_); }

    // The BSTR, still owned by this object.
    BSTR get() const noexcept { return bstr_; }
    // Gives up ownership: the caller frees the BSTR.
    BSTR detach() noexcept { return std::exchange(bstr_, nullptr); }
    // Frees the current string and returns the slot for an out-parameter.
    BSTR* put() noexcept {
        reset();
        return &bstr_;
    }
    void reset() noexcept { SysFreeString(std::exchange(bstr_, nullptr)); }
    void swap(BString& other) noexcept { std::swap(bstr_, other.bstr_); }

    bool isNull() const noexcept { return bstr_ == nullptr; }
    // Characters, embedded NULs included.
    std::size_t length() const noexcept { return SysStringLen(bstr_); }
    std::u16string_view view() const noexcept { return {bstr_ ? bstr_ : u"", length()}; }
    std::string toUtf8() const { return text::utf16ToUtf8(view()); }

    friend bool operator==(const BString& a, const BString& b) noexcept {
        return a.view() == b.view();
    }

private:
    // The longest text a BSTR holds (its byte length is a 32-bit number, kept below 2 GiB).
    static constexpr std::size_t kMaxLength = 0x3FFFFFF0;

    static BSTR allocate(std::u16string_view text) {
        if (text.size() > kMaxLength) throw std::bad_alloc();
        BSTR bstr = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        if (bstr == nullptr) throw std::bad_alloc();
        return bstr;
    }

    BSTR bstr_ = nullptr;
};

}  // namespace orvane::com
