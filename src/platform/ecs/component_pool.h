#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/ecs/entity.h"

namespace chainfall::platform {

// The entity side of a pool, the same for every component type: queries and the systems'
// trigger checks, which run every frame, read it without a virtual call.
class ComponentPoolBase {
public:
    virtual ~ComponentPoolBase() = default;
    bool Has(int32_t index) const { return index < int32_t(sparse.size()) && sparse[index] >= 0; }
    virtual void Remove(int32_t index) = 0;
    size_t Size() const { return dense.size(); }
    const std::vector<Entity>& Entities() const { return dense; }

protected:
    std::vector<int32_t> sparse;
    std::vector<Entity> dense;
};

// Sparse set keyed by entity index. Removal keeps the dense order, so iteration follows
// insertion order (boards are small; the shift is cheap and the order is predictable).
template <class C>
class ComponentPool final : public ComponentPoolBase {
public:
    C* Get(int32_t index) { return Has(index) ? &data[sparse[index]] : nullptr; }
    const C* Get(int32_t index) const { return Has(index) ? &data[sparse[index]] : nullptr; }

    void Set(Entity e, const C& value) {
        if (e.Index >= int32_t(sparse.size())) sparse.resize(e.Index + 1, -1);
        if (sparse[e.Index] >= 0) {
            data[sparse[e.Index]] = value;
            return;
        }
        sparse[e.Index] = int32_t(dense.size());
        dense.push_back(e);
        data.push_back(value);
    }

    void Remove(int32_t index) override {
        if (!Has(index)) return;
        const int32_t at = sparse[index];
        sparse[index] = -1;
        dense.erase(dense.begin() + at);
        data.erase(data.begin() + at);
        for (size_t i = at; i < dense.size(); ++i) sparse[dense[i].Index] = int32_t(i);
    }

private:
    std::vector<C> data;
};

}  // namespace chainfall::platform
