// RequestValues.h: one request's own copy of the automation object's value array.
//
// The automation object keeps twenty variants between requests: slots 0 to 9 hold values and
// slot i + 10 holds the name that belongs to the value in slot i. Every request takes a copy of
// the whole array, so that nothing the request does (or the host does meanwhile) reaches the
// object's array, and the request window reads the values from that copy (TfrmMain::ApplyValues).
//
// RequestValues owns its variants: copying one copies each variant (strings and arrays deeply,
// interfaces with a new reference), and destroying one clears them. A variant that refers to a
// value elsewhere (VT_BYREF) is copied as the value it refers to, so the copy never points into
// memory the request does not own.
//
// Not here: what the values mean to a report (TfrmMain.h) or how the host sets them (the
// automation object).
#pragma once

#include "platform/com/OrvaneCom.h"

#include <array>
#include <cstddef>

namespace orvane {

class RequestValues {
public:
    // Number of value/name pairs, and of slots in all.
    static constexpr std::size_t PairCount = 10;
    static constexpr std::size_t SlotCount = 2 * PairCount;

    // Twenty Empty slots, as the automation object's array starts.
    RequestValues() noexcept;

    // Copies the automation object's array: one dimension, element type VARIANT, bounds 0 to
    // 19. Throws std::invalid_argument for a null array or one of another shape or element
    // type, and std::runtime_error when an element cannot be read or copied (the message names
    // the slot and the error code).
    static RequestValues copyOf(const SAFEARRAY* array);

    RequestValues(const RequestValues& other);
    RequestValues(RequestValues&& other) noexcept;
    RequestValues& operator=(const RequestValues& other);
    RequestValues& operator=(RequestValues&& other) noexcept;
    ~RequestValues();

    // Slot `index` (0 to 19); std::out_of_range beyond.
    const VARIANT& slot(std::size_t index) const;
    // The value of pair `pair` (slot pair) and its name (slot pair + 10), pair 0 to 9;
    // std::out_of_range beyond.
    const VARIANT& value(std::size_t pair) const;
    const VARIANT& name(std::size_t pair) const;

    // Replaces slot `index` (0 to 19) by a copy of `variant`; std::out_of_range for another
    // index, std::runtime_error when the variant cannot be copied (the slot is then unchanged).
    void setSlot(std::size_t index, const VARIANT& variant);
    // Sets pair `pair` (0 to 9): slot pair = value, slot pair + 10 = name. Both copies are made
    // before either slot changes, so a failure leaves the pair as it was.
    void setPair(std::size_t pair, const VARIANT& value, const VARIANT& name);

private:
    void clearAll() noexcept;

    std::array<VARIANT, SlotCount> slots_;
};

}  // namespace orvane
