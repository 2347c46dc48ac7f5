#pragma once

namespace chainfall::platform {

class GameObject;
class Transform;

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

protected:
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
    friend class Collider2D;

    GameObject* gameObject = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool live = false;  // OnEnable has run without a matching OnDisable
    bool isCollider = false;  // lets the scene list colliders without a cast per component
    bool idle = false;        // has no Update of its own
};

using Behaviour = Component;

}  // namespace chainfall::platform
