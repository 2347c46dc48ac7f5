#pragma once

#include <type_traits>

namespace chainfall::platform {

class GameObject;
class Transform;

// One address per component class, so that a lookup can test an object's exact class with a
// pointer comparison instead of a dynamic_cast.
template <class T>
inline constexpr char kComponentKind = 0;

// Something attached to a visual object. Behaviours override the lifecycle hooks:
// Awake once on first activation, OnEnable/OnDisable on every change of active state,
// Start once before the first Update, OnDestroy when the object goes away.
class Component {
public:
    virtual ~Component() = default;

    GameObject& Object() const { return *gameObject; }
    Transform& GetTransform() const;
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    // Same answer as dynamic_cast<T*>(this). Nothing derives from a final class, so the class
    // the component was created as decides at the cost of a comparison: lookups run every frame.
    template <class T>
    T* As() {
        using Kind = std::remove_cv_t<T>;
        if constexpr (std::is_final_v<Kind> && std::is_base_of_v<Component, Kind>)
            return kind == &kComponentKind<Kind> ? static_cast<T*>(this) : nullptr;
        else
            return dynamic_cast<T*>(this);
    }
    template <class T>
    const T* As() const {
        return const_cast<Component*>(this)->As<const T>();
    }

protected:
    // For kinds looked up across a whole scene every frame (colliders, canvases): the scene
    // keeps them in a list of their own.
    void ListInScene() { listed = true; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Reached only by a component that does not override it: the scene then stops calling it.
    virtual void Update(float /*deltaTime*/) { idle = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* gameObject = nullptr;
    const char* kind = nullptr;  // kComponentKind of the class it was created as
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool live = false;    // OnEnable has run without a matching OnDisable
    bool listed = false;  // see ListInScene
    bool idle = false;    // has no Update of its own
};

using Behaviour = Component;

}  // namespace chainfall::platform
