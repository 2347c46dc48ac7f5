/*
 * Calls its listeners in the order they subscribed, each through Guard, and uses the token from
 * Subscribe to remove one later.
 */
#include "platform/scene/game_event.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/runtime/guard.h"

namespace chainfall::platform {

int GameEvent::Subscribe(std::function<void()> listener) {
    listeners.emplace_back(nextToken, std::move(listener));
    return nextToken++;
}

void GameEvent::Unsubscribe(int token) {
    std::erase_if(listeners, [token](const auto& entry) { return entry.first == token; });
}

void GameEvent::Raise(std::string_view where) const {
    const auto snapshot = listeners;  // a listener may unsubscribe itself
    // A listener unsubscribed by an earlier one still runs in this raise.
    for (const auto& [token, listener] : snapshot) Guard(where, listener);
}

}  // namespace chainfall::platform
