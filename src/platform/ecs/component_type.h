#pragma once

#include <cstddef>
#include <type_traits>

namespace chainfall::platform {

using ComponentTypeId = int;

namespace detail {
inline ComponentTypeId NextComponentTypeId() {
    static ComponentTypeId next = 0;
    return next++;
}
}  // namespace detail

// Components are plain data: copied by value into pools and command buffers.
template <class C>
concept ComponentData = std::is_trivially_copyable_v<C> && std::is_default_constructible_v<C>;

template <ComponentData C>
ComponentTypeId TypeIdOf() {
    static const ComponentTypeId id = detail::NextComponentTypeId();
    return id;
}

}  // namespace chainfall::platform
