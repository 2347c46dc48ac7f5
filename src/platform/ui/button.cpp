#include "platform/runtime/guard.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"

namespace chainfall::platform {

void Button::Click() {
    if (!Interactable) return;
    // Copy: a listener may close the popup that owns this button.
    auto snapshot = listeners;
    for (auto& listener : snapshot) Guard("button " + Object().Name, listener);
}

}  // namespace chainfall::platform
