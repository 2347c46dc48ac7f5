#pragma once

#include <cstdint>
#include <functional>

namespace chainfall::platform {

// Index 0 is never handed out, so (0,0) is the null handle. A reused slot gets Version+1,
// so a handle kept past its entity's death fails Exists().
struct Entity {
    int32_t Index = 0;
    int32_t Version = 0;

    bool IsNull() const { return Index == 0 && Version == 0; }
    static constexpr Entity Null() { return {}; }
    friend bool operator==(Entity, Entity) = default;
};

}  // namespace chainfall::platform

template <>
struct std::hash<chainfall::platform::Entity> {
    size_t operator()(chainfall::platform::Entity e) const noexcept {
        return std::hash<int64_t>()((int64_t(e.Index) << 32) | uint32_t(e.Version));
    }
};
