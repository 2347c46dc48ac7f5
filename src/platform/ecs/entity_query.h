#pragma once

#include <vector>

#include "platform/ecs/component_type.h"

namespace chainfall::platform {

// all-of / any-of / none-of over component types. Built once (usually in OnCreate) and reused.
struct EntityQuery {
    std::vector<ComponentTypeId> All, Any, None;

    template <class... C>
    static EntityQuery AllOf() {
        EntityQuery q;
        (q.All.push_back(TypeIdOf<C>()), ...);
        return q;
    }
    template <class... C>
    EntityQuery& WithAny() {
        (Any.push_back(TypeIdOf<C>()), ...);
        return *this;
    }
    template <class... C>
    EntityQuery& Without() {
        (None.push_back(TypeIdOf<C>()), ...);
        return *this;
    }
};

}  // namespace chainfall::platform
