// AddInRegistry.cpp: the add-in object kinds table.
#include "engine/core/model/AddInRegistry.h"

#include "engine/core/EngineContext.h"
#include "engine/expr/EngineErrors.h"

#include <string>

namespace orvane {

// Shared path of RegisterObject and RegisterControl. The duplicate test runs before the size test,
// so registering a class already present returns quietly even when the table already holds
// kMaxAddInObjects entries.
void TrgAddInRegistry::add(const TrgViewClass& objectClass, std::string_view buttonBitmap,
                           std::string_view buttonHint, bool isControl) {
    // Identity is the class object's address, since IndexOf compares pointers. Two distinct class
    // objects with equal class names therefore both get entries, and FindClassName returns the
    // earlier one.
    if (IndexOf(objectClass) >= 0) return;
    if (Count() >= kMaxAddInObjects) {
        throw EListError("Too many add-in object kinds (at most " +
                         std::to_string(kMaxAddInObjects) + ")");
    }
    // The entry stores a pointer to objectClass, so that class object must outlive its entry; the
    // bitmap name and hint are copied into owned strings.
    entries_.push_back(TrgAddInObjectInfo{&objectClass, std::string(buttonBitmap),
                                          std::string(buttonHint), isControl});
}

void TrgAddInRegistry::RegisterObject(const TrgViewClass& objectClass,
                                      std::string_view buttonBitmap, std::string_view buttonHint) {
    add(objectClass, buttonBitmap, buttonHint, false);
}

void TrgAddInRegistry::RegisterControl(const TrgViewClass& objectClass,
                                       std::string_view buttonBitmap, std::string_view buttonHint) {
    add(objectClass, buttonBitmap, buttonHint, true);
}

void TrgAddInRegistry::UnregisterObject(const TrgViewClass& objectClass) {
    const int index = IndexOf(objectClass);
    // Erasing shifts every later entry down one index, so an index obtained before this call may
    // name a different entry afterwards.
    if (index >= 0) entries_.erase(entries_.begin() + index);
}

const TrgAddInObjectInfo& TrgAddInRegistry::operator[](int index) const {
    if (index < 0 || index >= Count()) throw EListError::indexOutOfBounds(index);
    return entries_[static_cast<size_t>(index)];
}

const TrgAddInObjectInfo* TrgAddInRegistry::FindClassName(
    std::string_view className) const noexcept {
    for (const TrgAddInObjectInfo& entry : entries_) {
        // Stops at the first match in registration order, comparing by exact byte equality.
        if (entry.ObjectClass->ClassName() == className) return &entry;
    }
    return nullptr;
}

int TrgAddInRegistry::IndexOf(const TrgViewClass& objectClass) const noexcept {
    for (int i = 0; i < Count(); ++i) {
        if (entries_[static_cast<size_t>(i)].ObjectClass == &objectClass) return i;
    }
    return -1;
}

void RegisterObject(const TrgViewClass& objectClass, std::string_view buttonBitmap,
                    std::string_view buttonHint) {
    // Each free function forwards to the table owned by the engine context returned by Engine().
    Engine().AddInObjects().RegisterObject(objectClass, buttonBitmap, buttonHint);
}

void RegisterControl(const TrgViewClass& objectClass, std::string_view buttonBitmap,
                     std::string_view buttonHint) {
    Engine().AddInObjects().RegisterControl(objectClass, buttonBitmap, buttonHint);
}

void UnregisterObject(const TrgViewClass& objectClass) {
    Engine().AddInObjects().UnregisterObject(objectClass);
}

}  // namespace orvane
