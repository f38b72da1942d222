// ComponentWatch.h: a listener that hears when watched components are destroyed.
//
// A dialog-page object is not a component itself, yet it keeps pointers to the components it
// stands for (they live on the engine's DialogForm, which may go first). It owns a watch, asks
// it to watch those components, and clears its pointers when the watch reports one gone.
//
// Not here: the component model (engine/core/components/TrgComponent.h).
#pragma once

#include "engine/core/components/TrgComponent.h"

#include <functional>

namespace orvane {

class ComponentWatch final : public TrgComponent {
public:
    using GoneHandler = std::function<void(TrgComponent& gone)>;

    explicit ComponentWatch(GoneHandler onGone) : onGone_(std::move(onGone)) {}

    void Watch(TrgComponent& component) { component.FreeNotification(*this); }
    void Unwatch(TrgComponent& component) { component.RemoveFreeNotification(*this); }

protected:
    void Notification(TrgComponent& component, TOperation operation) override;

private:
    GoneHandler onGone_;
};

}  // namespace orvane
