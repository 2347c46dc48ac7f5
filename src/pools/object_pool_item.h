#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/board_enums.h"

namespace chainfall {

class ObjectPool;

// One entry of a kind-to-pool list set on the scene. A null pool is an empty entry.
template <class Kind>
struct ObjectPoolItem {
    Kind type{};
    ObjectPool* pool = nullptr;
};

using ColorTilePool = ObjectPoolItem<ColorTileType>;
using SlotPool = ObjectPoolItem<SlotType>;
using BlockerPool = ObjectPoolItem<BlockerType>;
using CollectiblePool = ObjectPoolItem<CollectibleType>;

// Lookup by kind; when a kind is listed twice the first entry wins. Empty entries are skipped.
template <class Kind>
std::map<Kind, ObjectPool*> BuildPoolLookup(const std::vector<ObjectPoolItem<Kind>>& items) {
    std::map<Kind, ObjectPool*> lookup;
    for (const auto& item : items)
        if (item.pool) lookup.try_emplace(item.type, item.pool);
    return lookup;
}

// The pool of a kind; a kind without one is a configuration error (std::out_of_range), named
// as "no <what> pool for <kind>".
template <class Kind>
ObjectPool& PoolOf(const std::map<Kind, ObjectPool*>& lookup, Kind kind, const char* what) {
    auto it = lookup.find(kind);
    if (it == lookup.end())
        throw std::out_of_range(std::string("no ") + what + " pool for " + std::string(ToString(kind)));
    return *it->second;
}

}  // namespace chainfall
