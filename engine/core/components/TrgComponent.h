// TrgComponent.h: the component model: named objects that own the components they hold, are
// found by name, and tell each other when they are destroyed.
//
// A component has a Name and an Owner. The owner holds it in its Components list (in the order
// they were inserted) and destroys it when the owner itself is destroyed; FindComponent looks
// a name up among those direct children, ignoring letter case. Forms and data modules (top-level
// components without an owner) may register themselves in the process-wide list of global
// components, where FindGlobalComponent finds them by name; a destroyed component leaves that
// list by itself.
//
//     TrgComponent form("Form1");
//     RegisterGlobalComponent(form);
//     auto& table = form.InsertComponent(std::make_unique<SomeTable>("Table1"));
//     FindGlobalComponent("FORM1")->FindComponent("table1");   // &table
//
// Free notification: a component that keeps a reference to another asks to be told when that
// one is destroyed (other.FreeNotification(*this)); its Notification(other, opRemove) then
// clears the reference. The link works both ways, so whichever of the two goes first, nothing
// is left pointing at a destroyed component. An owner is also told when a component is
// inserted into (opInsert) or leaves (opRemove) its Components.
//
// A component may also name an owner that does not hold it (SetOwnerReference): a report that a
// host keeps elsewhere names the form its dataset names are looked up from. Such an owner is
// not in charge of the component's life; the reference is cleared when that owner is destroyed.
//
// Plain C++, single-threaded like the rest of the engine. Not here: the components themselves
// (the report, datasets, database components, dialog controls), streaming of components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

enum class TOperation { opInsert, opRemove };

class TrgComponent {
public:
    explicit TrgComponent(std::string name = {});
    // Destroys the owned components (last first), tells every component that asked for free
    // notification, leaves the owner's Components and the global component list.
    virtual ~TrgComponent();
    TrgComponent(const TrgComponent&) = delete;
    TrgComponent& operator=(const TrgComponent&) = delete;

    // The component's name, e.g. "Table1". Names are compared ignoring letter case.
    std::string Name;

    // The owner: the component holding this one in its Components, or the owner named by
    // SetOwnerReference; nullptr when there is none.
    TrgComponent* Owner() const noexcept { return owner_; }
    // True when the owner holds this component (and will destroy it).
    bool IsOwned() const noexcept { return owned_; }

    // --- Owned components ---

    int ComponentCount() const noexcept { return static_cast<int>(components_.size()); }
    // The owned component at `index`; EListError "List index out of bounds (i)" outside the
    // list.
    TrgComponent& Components(int index) const;

    // Takes `component` (not null, without an owner) into Components, at the end, and returns
    // it. The owner is told (opInsert). Throws EngineError for a component that already has an
    // owner or would own itself; the caller then still holds it.
    TrgComponent& InsertComponent(std::unique_ptr<TrgComponent>&& component);
    template <class T>
    T& InsertComponent(std::unique_ptr<T>&& component) {
        checkInsertable(component.get());
        T& inserted = *component;
        InsertComponent(std::unique_ptr<TrgComponent>(std::move(component)));
        return inserted;
    }

    // Hands `component`, one of Components, back to the caller; it has no owner afterwards.
    // The owner is told (opRemove). Throws EngineError when this component does not own it.
    std::unique_ptr<TrgComponent> RemoveComponent(TrgComponent& component);

    // The first owned component whose Name equals `name` ignoring case; nullptr when none
    // does, or when `name` is empty. Direct children only.
    TrgComponent* FindComponent(std::string_view name) const;

    // --- Owner reference ---

    // Names `owner` as this component's owner without handing the component over (nullptr
    // clears it). Not for a component that an owner holds (EngineError).
    void SetOwnerReference(TrgComponent* owner);

    // --- Free notification ---

    // Asks that `listener` be told (Notification(*this, opRemove)) when this component is
    // destroyed. Asking twice is the same as asking once; a component never listens to itself.
    void FreeNotification(TrgComponent& listener);
    // Withdraws such a request.
    void RemoveFreeNotification(TrgComponent& listener);

protected:
    // Called when `component` is destroyed (for a listener that asked), or inserted into or
    // removed from this component's Components. The base clears an owner reference to a
    // destroyed owner; a subclass that keeps references clears them here and calls the base.
    virtual void Notification(TrgComponent& component, TOperation operation);

private:
    void checkInsertable(const TrgComponent* component) const;
    void detachFromOwner() noexcept;

    TrgComponent* owner_ = nullptr;
    bool owned_ = false;
    std::vector<std::unique_ptr<TrgComponent>> components_;
    std::vector<TrgComponent*> listeners_;  // told when this component is destroyed
    std::vector<TrgComponent*> observed_;   // components this one is a listener of
};

// --- The process-wide list of forms and data modules ---

// Adds `component` to the global list (again: nothing happens). It leaves the list when it is
// destroyed or unregistered.
void RegisterGlobalComponent(TrgComponent& component);
void UnregisterGlobalComponent(TrgComponent& component) noexcept;
// The first registered component whose Name equals `name` ignoring case; nullptr when none.
TrgComponent* FindGlobalComponent(std::string_view name);

}  // namespace orvane
