#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace chainfall::platform {

class Scene;

// A visual object: name, active state, layer, transform, components and children. Children are
// owned by their parent; root objects by their scene. Destroy() is deferred to the end of the frame.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string Name;
    std::string Layer = "Default";
    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    Scene& GetScene() const { return *scene; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed; }

    GameObject& CreateChild(std::string name);
    GameObject* Parent() const { return parent; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children; }
    // Moves the object under a new parent (nullptr: a root of its scene), keeping its world position.
    void SetParent(GameObject* newParent, bool keepWorldPosition = true);
    GameObject* FindChild(const std::string& path);  // "a/b/c"
    int SiblingIndex() const;
    void SetAsLastSibling();

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        ref.Component::kind = &kComponentKind<T>;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = c->As<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children)
            if (includeInactive || child->activeSelf)
                if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& c : components)
            if (auto* t = c->As<T>()) out.push_back(t);
        for (const auto& child : children)
            if (includeInactive || child->activeSelf) child->GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Deactivates now (OnDisable, OnDestroy) and frees the object when the frame ends.
    static void Destroy(GameObject& object);

private:
    friend class Scene;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    // The subtree may no longer give the scene's cached lists what it gave at their last build.
    void MarkListsStale();
    void MarkMovedSubtreeStale();
    // A change of the tree or of a component's state at this object.
    void MarkChanged();
    void PropagateActive(bool nowActive);
    void RunDestroyHooks();
    void MarkDestroyedBelow();
    std::unique_ptr<GameObject> Detach();

    Scene* scene;
    GameObject* parent = nullptr;
    Transform transform;
    bool activeSelf = true;
    bool destroyed = false;
    // Some descendant was destroyed and is not freed yet: the sweep walks only such subtrees.
    bool destroyedBelow = false;
    // Where the subtree's components sat in each of the scene's cached lists at their last
    // build, counted from the start of the parent's run. An unchanged subtree gives the same
    // run again, copied instead of walked.
    struct ListShare {
        uint32_t liveOffset = 0, liveCount = 0, listedOffset = 0, listedCount = 0;
    };
    ListShare listShare;
    bool listsStale = true;
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<GameObject>> children;
};

}  // namespace chainfall::platform
