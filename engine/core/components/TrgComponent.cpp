// TrgComponent.cpp: ownership, lookup by name, free notification and the global component
// list of the component model.
#include "engine/core/components/TrgComponent.h"

#include "engine/expr/EngineErrors.h"
#include "platform/text/CaseMapping.h"

#include <algorithm>

namespace orvane {

namespace {

// The registered forms and data modules. Never destroyed: components may be destroyed after
// the process's static objects are gone, and each one leaves this list when it is.
std::vector<TrgComponent*>& globalComponents() {
    static auto* list = new std::vector<TrgComponent*>();
    return *list;
}

void erasePointer(std::vector<TrgComponent*>& list, const TrgComponent* item) noexcept {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

bool contains(const std::vector<TrgComponent*>& list, const TrgComponent* item) noexcept {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

TrgComponent::TrgComponent(std::string name) : Name(std::move(name)) {}

// Listeners are handled first, while this component's own lists are still intact; each is popped
// before it is told, so a listener whose Notification withdraws its request finds nothing left to
// erase and the loop stays consistent.
TrgComponent::~TrgComponent() {
    // Everyone who keeps a reference to this component clears it first.
    while (!listeners_.empty()) {
        TrgComponent* listener = listeners_.back();
        listeners_.pop_back();
        // The reverse link goes too, so the listener's later destruction does not reach back into
        // this component.
        erasePointer(listener->observed_, this);
        listener->Notification(*this, TOperation::opRemove);
    }
    // This component listened to these; leaving their listeners_ keeps them from ever notifying a
    // destroyed object.
    while (!observed_.empty()) {
        TrgComponent* observed = observed_.back();
        observed_.pop_back();
        erasePointer(observed->listeners_, this);
    }
    // Then the owned components go, the last first; they no longer report to this owner.
    while (!components_.empty()) {
        // The child is taken out of components_ and its owner fields cleared before it is deleted,
        // so its own detachFromOwner returns at once instead of searching this vector
        // mid-destruction.
        std::unique_ptr<TrgComponent> component = std::move(components_.back());
        components_.pop_back();
        component->owner_ = nullptr;
        component->owned_ = false;
        component.reset();
    }
    // Only matters when this component was deleted directly while an owner still held it; a child
    // destroyed by its owner arrives here with owner_ already null.
    detachFromOwner();
    UnregisterGlobalComponent(*this);
}

TrgComponent& TrgComponent::Components(int index) const {
    // With three components, index 3 or -1 throws.
    if (index < 0 || index >= ComponentCount()) throw EListError::indexOutOfBounds(index);
    return *components_[static_cast<std::size_t>(index)];
}

// Walks up from this component: if A owns B, B.InsertComponent(A) reaches A in the chain and
// throws.
void TrgComponent::checkInsertable(const TrgComponent* component) const {
    if (component == nullptr) throw EngineError("No component to insert");
    if (component->owner_ != nullptr)
        throw EngineError("Component " + component->Name + " already has an owner");
    for (const TrgComponent* owner = this; owner != nullptr; owner = owner->owner_) {
        if (owner == component)
            throw EngineError("Component " + component->Name + " cannot own itself");
    }
}

TrgComponent& TrgComponent::InsertComponent(std::unique_ptr<TrgComponent>&& component) {
    // Checked before any field changes, so on a throw the caller's unique_ptr still holds the
    // component.
    checkInsertable(component.get());
    TrgComponent& inserted = *component;
    inserted.owner_ = this;
    inserted.owned_ = true;
    components_.push_back(std::move(component));
    // The owner is told only after the component is in the list, so Notification can already find
    // it there.
    Notification(inserted, TOperation::opInsert);
    return inserted;
}

std::unique_ptr<TrgComponent> TrgComponent::RemoveComponent(TrgComponent& component) {
    const auto found = std::find_if(components_.begin(), components_.end(),
                                    [&](const auto& owned) { return owned.get() == &component; });
    if (found == components_.end())
        throw EngineError("Component " + component.Name + " is not owned by " + Name);
    // The entry leaves the list before the owner is told, so Notification sees the list without
    // it.
    std::unique_ptr<TrgComponent> removed = std::move(*found);
    components_.erase(found);
    removed->owner_ = nullptr;
    removed->owned_ = false;
    Notification(*removed, TOperation::opRemove);
    return removed;
}

TrgComponent* TrgComponent::FindComponent(std::string_view name) const {
    // An empty name matches nothing, even a component whose Name is empty.
    if (name.empty()) return nullptr;
    for (const auto& component : components_) {
        if (text::equalsIgnoreCase(component->Name, name)) return component.get();
    }
    return nullptr;
}

void TrgComponent::SetOwnerReference(TrgComponent* owner) {
    if (owned_) throw EngineError("Component " + Name + " is held by its owner");
    // Re-naming the same owner is a no-op, so no duplicate link is made.
    if (owner == owner_) return;
    if (owner_ != nullptr) owner_->RemoveFreeNotification(*this);
    owner_ = owner;
    // Listening to the named owner makes its destruction call Notification on this component,
    // which clears owner_.
    if (owner_ != nullptr) owner_->FreeNotification(*this);
}

void TrgComponent::FreeNotification(TrgComponent& listener) {
    if (&listener == this || contains(listeners_, &listener)) return;
    listeners_.push_back(&listener);
    listener.observed_.push_back(this);
}

void TrgComponent::RemoveFreeNotification(TrgComponent& listener) {
    erasePointer(listeners_, &listener);
    erasePointer(listener.observed_, this);
}

void TrgComponent::Notification(TrgComponent& component, TOperation operation) {
    // Only a referenced owner is cleared here; a holding owner instead nulls owner_ itself before
    // destroying or handing back the child.
    if (operation == TOperation::opRemove && &component == owner_ && !owned_) owner_ = nullptr;
}

void TrgComponent::detachFromOwner() noexcept {
    TrgComponent* owner = owner_;
    owner_ = nullptr;
    // A referenced owner keeps no entry in components_, so there is nothing to release.
    if (owner == nullptr || !owned_) return;
    owned_ = false;
    // Destroyed directly while its owner still held it: the owner lets go without deleting.
    auto& siblings = owner->components_;
    const auto found = std::find_if(siblings.begin(), siblings.end(),
                                    [this](const auto& owned) { return owned.get() == this; });
    if (found == siblings.end()) return;
    // Released, not reset: this object is already being destroyed and must not be deleted a second
    // time.
    static_cast<void>(found->release());
    siblings.erase(found);
    owner->Notification(*this, TOperation::opRemove);
}

void RegisterGlobalComponent(TrgComponent& component) {
    std::vector<TrgComponent*>& list = globalComponents();
    // Registering twice leaves a single entry.
    if (!contains(list, &component)) list.push_back(&component);
}

void UnregisterGlobalComponent(TrgComponent& component) noexcept {
    erasePointer(globalComponents(), &component);
}

// Searches in registration order, ignoring case; the first match wins.
TrgComponent* FindGlobalComponent(std::string_view name) {
    if (name.empty()) return nullptr;
    for (TrgComponent* component : globalComponents()) {
        if (text::equalsIgnoreCase(component->Name, name)) return component;
    }
    return nullptr;
}

}  // namespace orvane
