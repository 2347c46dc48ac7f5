#pragma once

#include <utility>
#include <vector>

#include "platform/runtime/engine.h"
#include "platform/services/random.h"

namespace chainfall {

// In-place shuffle with the engine's one generator, so a seed replays the same draws.
struct ListShuffle {
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        auto& random = *platform::Engine::Current().random;
        for (int n = int(list.size()); n > 1; --n) std::swap(list[random.Range(0, n)], list[n - 1]);
    }
};

}  // namespace chainfall
