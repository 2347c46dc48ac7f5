#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/guard.h"

namespace chainfall {

// Callbacks kept under a token, so a subscriber can leave again (functions cannot be compared).
// A failing listener is logged and the others are still told.
template <class... Args>
class Listeners {
public:
    using Listener = std::function<void(Args...)>;

    int Subscribe(Listener listener) {
        entries.emplace_back(nextToken, std::move(listener));
        return nextToken++;
    }
    void Unsubscribe(int token) {
        std::erase_if(entries, [token](const auto& e) { return e.first == token; });
    }
    bool Empty() const { return entries.empty(); }

    // Over a copy: a listener may subscribe or unsubscribe while it is told.
    void Notify(std::string_view where, Args... args) const {
        const auto current = entries;
        for (const auto& [token, listener] : current)
            if (listener) platform::Guard(where, [&] { listener(args...); });
    }

private:
    std::vector<std::pair<int, Listener>> entries;
    int nextToken = 1;
};

}  // namespace chainfall
