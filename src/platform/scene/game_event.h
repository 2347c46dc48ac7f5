#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace chainfall::platform {

// An event without arguments: listeners subscribe and get a token to unsubscribe with.
class GameEvent {
public:
    int Subscribe(std::function<void()> listener);
    void Unsubscribe(int token);
    bool HasListeners() const { return !listeners.empty(); }
    void Clear() { listeners.clear(); }
    // Every listener subscribed at the moment of the call runs, each in its own boundary.
    void Raise(std::string_view where) const;

private:
    std::vector<std::pair<int, std::function<void()>>> listeners;
    int nextToken = 1;
};

}  // namespace chainfall::platform
