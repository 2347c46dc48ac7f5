/*
 * Keeps a list of callbacks and calls them in subscription order, each through a wrapper that logs
 * what it throws, so one failing listener does not stop the next.
 */
#include "screens/game_event.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/services/log.h"

namespace chainfall {

void RunAction(const std::function<void()>& action, std::string_view where) {
    if (!action) return;
    try {
        action();
    } catch (const std::exception& e) {
        platform::Log::Error(std::string(where) + ": " + e.what());
    } catch (...) {
        platform::Log::Error(std::string(where) + ": unknown failure");
    }
}

// The token is the key for Unsubscribe; counting up keeps it distinct from those of earlier
// listeners.
int GameEvent::Subscribe(std::function<void()> listener) {
    listeners.emplace_back(nextToken, std::move(listener));
    return nextToken++;
}

void GameEvent::Unsubscribe(int token) {
    std::erase_if(listeners, [token](const auto& entry) { return entry.first == token; });
}

void GameEvent::Raise(std::string_view where) const {
    const auto snapshot = listeners;  // a listener may unsubscribe itself
    for (const auto& [token, listener] : snapshot) RunAction(listener, where);
}

}  // namespace chainfall
