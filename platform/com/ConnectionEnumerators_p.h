// ConnectionEnumerators_p.h: internal, the IEnumConnections and IEnumConnectionPoints objects
// that connection points and their container hand out. Each enumerates a snapshot taken when
// it was made (holding references to what it lists), with the usual Next/Skip/Reset/Clone.
#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/OrvaneAutomation.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace orvane::com::detail {

// `Item` is what the snapshot keeps; `copyOut(item, element)` fills one element handed to the
// caller, with a reference the caller releases.
template <typename Implementation, typename Interface, typename Element, typename Item>
class SnapshotEnumerator : public ComObject<Implementation, Interface> {
public:
    // Clamps the starting position to the snapshot's size, so a position past the end starts the
    // enumerator at its end. The clamp reads items_ after the move, which works only because
    // items_ is declared before position_.
    SnapshotEnumerator(std::vector<Item> items, std::size_t position)
        : items_(std::move(items)), position_(std::min(position, items_.size())) {}

    // Fills up to count elements from the current position. As COM requires, fetched may be null
    // only when exactly one element is asked for. Example: five items at position 3 with count 4
    // copy two elements, move to position 5, set fetched to 2 and return S_FALSE. A count of 0
    // copies nothing and returns S_OK.
    HRESULT Next(ULONG count, Element* elements, ULONG* fetched) override {
        if (fetched != nullptr) *fetched = 0;
        if (elements == nullptr || (fetched == nullptr && count != 1)) return E_POINTER;
        const std::size_t available = items_.size() - position_;
        const ULONG taken = static_cast<ULONG>(std::min<std::size_t>(count, available));
        for (ULONG i = 0; i < taken; ++i)
            Implementation::copyOut(items_[position_ + i], elements[i]);
        position_ += taken;
        if (fetched != nullptr) *fetched = taken;
        return taken == count ? S_OK : S_FALSE;
    }

    // Moves past count items. Asking for more than remain stops at the end and returns S_FALSE:
    // with 4 items at position 3, Skip(2) leaves the position at 4.
    HRESULT Skip(ULONG count) override {
        const std::size_t available = items_.size() - position_;
        if (count > available) {
            position_ = items_.size();
            return S_FALSE;
        }
        position_ += count;
        return S_OK;
    }

    HRESULT Reset() override {
        position_ = 0;
        return S_OK;
    }

    // The clone copies the snapshot, each copied ComPtr adding a reference, and also the current
    // position, so the two enumerators advance independently. Any exception while making it is
    // reported as E_OUTOFMEMORY and leaves *clone null.
    HRESULT Clone(Interface** clone) override {
        if (clone == nullptr) return E_POINTER;
        *clone = nullptr;
        try {
            *clone = makeComObject<Implementation>(items_, position_).detach();
            return S_OK;
        } catch (...) {
            return E_OUTOFMEMORY;
        }
    }

private:
    std::vector<Item> items_;
    std::size_t position_;
};

struct ConnectionItem {
    ComPtr<IUnknown> sink;
    DWORD cookie = 0;
};

class ConnectionEnumerator final : public SnapshotEnumerator<ConnectionEnumerator, IEnumConnections,
                                                             CONNECTDATA, ConnectionItem> {
public:
    using SnapshotEnumerator::SnapshotEnumerator;
    static std::span<const InterfaceEntry> interfaceTable() {
        static const InterfaceEntry table[] = {
            interfaceEntry<ConnectionEnumerator, IEnumConnections>(IID_IEnumConnections)};
        return table;
    }
    // The temporary ComPtr adds a reference and detach hands it to the caller, who releases pUnk;
    // the snapshot keeps its own reference.
    static void copyOut(const ConnectionItem& item, CONNECTDATA& element) {
        element.pUnk = ComPtr<IUnknown>(item.sink).detach();
        element.dwCookie = item.cookie;
    }
};

class ConnectionPointEnumerator final
    : public SnapshotEnumerator<ConnectionPointEnumerator, IEnumConnectionPoints, IConnectionPoint*,
                                ComPtr<IConnectionPoint>> {
public:
    using SnapshotEnumerator::SnapshotEnumerator;
    static std::span<const InterfaceEntry> interfaceTable() {
        static const InterfaceEntry table[] = {
            interfaceEntry<ConnectionPointEnumerator, IEnumConnectionPoints>(
                IID_IEnumConnectionPoints)};
        return table;
    }
    static void copyOut(const ComPtr<IConnectionPoint>& item, IConnectionPoint*& element) {
        element = ComPtr<IConnectionPoint>(item).detach();
    }
};

}  // namespace orvane::com::detail
