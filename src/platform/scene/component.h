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
    virtual void Update(float /*deltaTime*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* gameObject = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool live = false;  // OnEnable has run without a matching OnDisable
};

using Behaviour = Component;

}  // namespace chainfall::platform
