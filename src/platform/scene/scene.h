#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/game_object.h"

namespace chainfall::platform {

// A set of root objects. The runtime holds the current scene and one scene whose objects survive
// scene changes (the managers).
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();

    const std::string& Name() const { return name; }
    GameObject& CreateObject(std::string name);
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots; }
    GameObject* Find(const std::string& path);  // "Root/child"

    // Start then Update on every enabled component of every active object, in hierarchy order.
    void UpdateBehaviours(float deltaTime);
    // Frees objects destroyed during the frame.
    void Sweep();
    // Changes with every change of the tree or of a component's state; a new scene never takes
    // a value an older one had, so (scene, revision) names one state of one scene.
    uint64_t Revision() const { return revision; }
    // The components that asked to be listed (colliders, canvases), enabled or not, on active
    // objects, in hierarchy order.
    const std::vector<Component*>& Listed() const;
    // Destroys every object (scene unload).
    void Clear();

    // Called for every object freed by this scene (tweens on it must die with it).
    std::function<void(GameObject&)> OnObjectFreed;

private:
    friend class GameObject;
    friend class Component;

    struct ListMarks {
        size_t live = 0, listed = 0;
    };
    void Collect(GameObject& object, ListMarks parentWas, ListMarks parentIs) const;
    // Rebuilds the cached lists once the tree or a component has changed.
    void Refresh() const;
    void MarkChanged() {
        changed = true;
        revision = ++revisions;
    }
    void SweepChildren(std::vector<std::unique_ptr<GameObject>>& list);
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);
    void NotifyFreed(GameObject& object);
    // Start (once) then Update of one live component.
    void RunBehaviour(Component& component, float deltaTime);

    std::string name;
    std::vector<std::unique_ptr<GameObject>> roots;
    // Caches of a walk of the tree, in hierarchy order, skipping inactive and destroyed objects;
    // each build reads the one before.
    mutable std::vector<Component*> live, previousLive;  // those with a Start or an Update still to run
    mutable std::vector<Component*> listed, previousListed;
    mutable bool changed = true;
    inline static uint64_t revisions = 0;
    uint64_t revision = ++revisions;
    std::vector<Component*> running;  // this frame's list: hooks may change the tree mid-loop
    bool hasDestroyed = false;
};

}  // namespace chainfall::platform
