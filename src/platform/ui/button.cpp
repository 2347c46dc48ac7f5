#include <exception>

#include "platform/scene/game_object.h"
#include "platform/services/log.h"
#include "platform/ui/graphics.h"

namespace chainfall::platform {

void Button::Click() {
    if (!Interactable) return;
    // Copy: a listener may close the popup that owns this button.
    auto snapshot = listeners;
    for (auto& listener : snapshot) {
        try {
            listener();
        } catch (const std::exception& e) {
            Log::Error("button " + Object().Name + ": " + e.what());
        } catch (...) {
            Log::Error("button " + Object().Name + ": unknown failure");
        }
    }
}

}  // namespace chainfall::platform
