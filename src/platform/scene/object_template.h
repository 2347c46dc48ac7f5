#pragma once

#include <functional>
#include <string>

namespace chainfall::platform {
class GameObject;
class Scene;

// A template of a visual object: building it on an empty object makes one copy. Pools copy their
// template for each instance; overlays and arrows are copied straight from theirs.
struct ObjectTemplate {
    std::string Name;
    std::function<void(GameObject&)> Build;

    explicit operator bool() const { return bool(Build); }
    // A new copy under `parent` (a root of `scene` when null), built while inactive.
    GameObject& Instantiate(Scene& scene, GameObject* parent = nullptr, bool active = true) const;
    // A new copy as a child of `parent`.
    GameObject& Instantiate(GameObject& parent, bool active = true) const;
};

}  // namespace chainfall::platform
