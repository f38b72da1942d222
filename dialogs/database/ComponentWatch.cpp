// ComponentWatch.cpp: passing on the destruction of watched components.
#include "dialogs/database/ComponentWatch.h"

namespace orvane {

void ComponentWatch::Notification(TrgComponent& component, TOperation operation) {
    if (operation == TOperation::opRemove && onGone_) onGone_(component);
    TrgComponent::Notification(component, operation);
}

}  // namespace orvane
