// RequestValues.cpp: copying, owning and clearing the twenty variants of one request.

#include "automation/RequestValues.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

namespace orvane {

namespace {

std::string hresultText(HRESULT hr) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned>(hr));
    return buffer;
}

void checkIndex(std::size_t index, std::size_t count, const char* what) {
    if (index >= count)
        throw std::out_of_range("Request value " + std::string(what) + " " + std::to_string(index) +
                                " is out of range (0 to " + std::to_string(count - 1) + ")");
}

// Makes `target` an owned copy of `source` (a reference is copied as the value it refers to).
// On failure `target` is left Empty and the error is thrown.
void copyVariant(VARIANT& target, const VARIANT& source, std::size_t slot) {
    VariantInit(&target);
    const HRESULT hr = VariantCopyInd(&target, &source);
    if (FAILED(hr)) {
        VariantInit(&target);
        throw std::runtime_error("Request value slot " + std::to_string(slot) +
                                 " cannot be copied (error " + hresultText(hr) + ")");
    }
}

}  // namespace

RequestValues::RequestValues() noexcept {
    for (VARIANT& variant : slots_) VariantInit(&variant);
}

RequestValues RequestValues::copyOf(const SAFEARRAY* array) {
    if (array == nullptr) throw std::invalid_argument("The request value array is missing");
    // The runtime's array functions take a non-const array because reading locks it for the
    // duration of the call; the array's contents do not change.
    SAFEARRAY* source = const_cast<SAFEARRAY*>(array);

    VARTYPE elementType = VT_EMPTY;
    if (SafeArrayGetDim(source) != 1 || FAILED(SafeArrayGetVartype(source, &elementType)) ||
        elementType != VT_VARIANT)
        throw std::invalid_argument(
            "The request value array must be a one-dimensional array of variants");
    LONG lower = 0;
    LONG upper = 0;
    if (FAILED(SafeArrayGetLBound(source, 1, &lower)) ||
        FAILED(SafeArrayGetUBound(source, 1, &upper)) || lower != 0 ||
        upper != static_cast<LONG>(SlotCount - 1))
        throw std::invalid_argument("The request value array must have the bounds 0 to " +
                                    std::to_string(SlotCount - 1));

    RequestValues copy;
    for (std::size_t index = 0; index < SlotCount; ++index) {
        VARIANT element;
        VariantInit(&element);
        const LONG position = static_cast<LONG>(index);
        const HRESULT hr = SafeArrayGetElement(source, &position, &element);
        if (FAILED(hr))
            throw std::runtime_error("Request value slot " + std::to_string(index) +
                                     " cannot be read (error " + hresultText(hr) + ")");
        // The element is a copy we own; a reference inside it still points at the host's
        // memory, so resolve it into a value of our own.
        if ((element.vt & VT_BYREF) != 0) {
            try {
                copy.setSlot(index, element);
            } catch (...) {
                VariantClear(&element);
                throw;
            }
            VariantClear(&element);
        } else {
            copy.slots_[index] = element;  // adopt: ownership moves into the copy
        }
    }
    return copy;
}

RequestValues::RequestValues(const RequestValues& other) : RequestValues() {
    for (std::size_t index = 0; index < SlotCount; ++index) {
        try {
            copyVariant(slots_[index], other.slots_[index], index);
        } catch (...) {
            clearAll();
            throw;
        }
    }
}

RequestValues::RequestValues(RequestValues&& other) noexcept : slots_(other.slots_) {
    // The variants are plain structures; taking them over and emptying the source moves
    // ownership without touching any string or interface.
    for (VARIANT& variant : other.slots_) VariantInit(&variant);
}

RequestValues& RequestValues::operator=(const RequestValues& other) {
    if (this != &other) {
        RequestValues copy(other);
        *this = std::move(copy);
    }
    return *this;
}

RequestValues& RequestValues::operator=(RequestValues&& other) noexcept {
    if (this != &other) {
        clearAll();
        slots_ = other.slots_;
        for (VARIANT& variant : other.slots_) VariantInit(&variant);
    }
    return *this;
}

RequestValues::~RequestValues() { clearAll(); }

const VARIANT& RequestValues::slot(std::size_t index) const {
    checkIndex(index, SlotCount, "slot");
    return slots_[index];
}

const VARIANT& RequestValues::value(std::size_t pair) const {
    checkIndex(pair, PairCount, "pair");
    return slots_[pair];
}

const VARIANT& RequestValues::name(std::size_t pair) const {
    checkIndex(pair, PairCount, "pair");
    return slots_[pair + PairCount];
}

void RequestValues::setSlot(std::size_t index, const VARIANT& variant) {
    checkIndex(index, SlotCount, "slot");
    VARIANT copy;
    copyVariant(copy, variant, index);
    VariantClear(&slots_[index]);
    slots_[index] = copy;
}

void RequestValues::setPair(std::size_t pair, const VARIANT& value, const VARIANT& name) {
    checkIndex(pair, PairCount, "pair");
    VARIANT valueCopy;
    copyVariant(valueCopy, value, pair);
    VARIANT nameCopy;
    try {
        copyVariant(nameCopy, name, pair + PairCount);
    } catch (...) {
        VariantClear(&valueCopy);
        throw;
    }
    VariantClear(&slots_[pair]);
    slots_[pair] = valueCopy;
    VariantClear(&slots_[pair + PairCount]);
    slots_[pair + PairCount] = nameCopy;
}

void RequestValues::clearAll() noexcept {
    for (VARIANT& variant : slots_) {
        // A tag the runtime does not know cannot be freed; forget it rather than keep it.
        if (FAILED(VariantClear(&variant))) VariantInit(&variant);
    }
}

}  // namespace orvane
