#include "platform/scene/scene.h"

#include <algorithm>
#include <exception>

#include "platform/services/log.h"

namespace chainfall::platform {

Scene::Scene(std::string name) : name(std::move(name)) {}

Scene::~Scene() { Clear(); }

GameObject& Scene::CreateObject(std::string objectName) {
    roots.push_back(std::make_unique<GameObject>(*this, std::move(objectName)));
    changed = true;
    return *roots.back();
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    roots.push_back(std::move(object));
    changed = true;
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == roots.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots.erase(it);
    changed = true;
    return owned;
}

GameObject* Scene::Find(const std::string& path) {
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (auto& root : roots) {
        if (root->IsDestroyed() || root->Name != head) continue;
        if (slash == std::string::npos) return root.get();
        if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::Collect(GameObject& object) {
    if (!object.activeSelf || object.destroyed) return;
    for (auto& c : object.components)
        if (c->live) live.push_back(c.get());
    for (auto& child : object.children) Collect(*child);
}

const std::vector<Component*>& Scene::LiveComponents() {
    if (changed) {
        changed = false;
        live.clear();
        for (auto& root : roots) Collect(*root);
    }
    return live;
}

void Scene::UpdateBehaviours(float deltaTime) {
    running = LiveComponents();
    // Objects created during this loop join next frame; destroyed ones are skipped (freed later).
    for (size_t i = 0; i < running.size(); ++i) {
        Component* c = running[i];
        if (!c->live || c->gameObject->destroyed) continue;
        // A failing behaviour is logged and the frame goes on.
        try {
            if (!c->started) {
                c->started = true;
                c->Start();
                if (!c->live || c->gameObject->destroyed) continue;
            }
            c->Update(deltaTime);
        } catch (const std::exception& e) {
            Log::Error(c->gameObject->Name + ": " + e.what());
        }
    }
}

void Scene::NotifyFreed(GameObject& object) {
    for (auto& child : object.children) NotifyFreed(*child);
    if (OnObjectFreed) OnObjectFreed(object);
}

void Scene::SweepChildren(std::vector<std::unique_ptr<GameObject>>& list) {
    for (size_t i = 0; i < list.size();) {
        if (list[i]->destroyed) {
            std::unique_ptr<GameObject> dead = std::move(list[i]);
            list.erase(list.begin() + i);
            changed = true;
            NotifyFreed(*dead);
            continue;
        }
        SweepChildren(list[i]->children);
        ++i;
    }
}

void Scene::Sweep() {
    if (!hasDestroyed) return;
    hasDestroyed = false;
    SweepChildren(roots);
}

void Scene::Clear() {
    for (auto& root : roots) GameObject::Destroy(*root);
    Sweep();
    roots.clear();
    changed = true;
}

}  // namespace chainfall::platform
