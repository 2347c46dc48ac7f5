#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/guard.h"

namespace chainfall::platform {

// An event with arguments. Raising walks the listeners in place, so a raise allocates nothing;
// a listener that unsubscribes during a raise is skipped from then on and dropped afterwards.
template <class... Args>
class Signal {
public:
    int Subscribe(std::function<void(Args...)> listener) {
        listeners.push_back({nextToken, std::move(listener)});
        return nextToken++;
    }
    void Unsubscribe(int token) {
        for (Entry& entry : listeners)
            if (entry.token == token) entry.token = 0;
        if (raising == 0) Compact();
    }
    bool HasListeners() const {
        for (const Entry& entry : listeners)
            if (entry.token != 0) return true;
        return false;
    }
    // Each listener in its own failure boundary.
    void Raise(std::string_view where, Args... args) {
        ++raising;
        for (size_t i = 0; i < listeners.size(); ++i)
            if (listeners[i].token != 0) Guard(where, [&] { listeners[i].listener(args...); });
        if (--raising == 0) Compact();
    }

private:
    struct Entry {
        int token = 0;  // 0: unsubscribed
        std::function<void(Args...)> listener;
    };
    void Compact() {
        std::erase_if(listeners, [](const Entry& entry) { return entry.token == 0; });
    }

    std::vector<Entry> listeners;
    int nextToken = 1;
    int raising = 0;
};

}  // namespace chainfall::platform
