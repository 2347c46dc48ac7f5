#pragma once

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
    // Destroys every object (scene unload).
    void Clear();

    // Called for every object freed by this scene (tweens on it must die with it).
    std::function<void(GameObject&)> OnObjectFreed;

private:
    friend class GameObject;

    void Collect(GameObject& object);
    // The live components, in hierarchy order, rebuilt only after the tree or a component changed.
    const std::vector<Component*>& LiveComponents();
    void MarkChanged() { changed = true; }
    void SweepChildren(std::vector<std::unique_ptr<GameObject>>& list);
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);
    void NotifyFreed(GameObject& object);

    std::string name;
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<Component*> live;
    std::vector<Component*> running;  // this frame's list: hooks may change the tree mid-loop
    bool changed = true;
    bool hasDestroyed = false;
};

}  // namespace chainfall::platform
