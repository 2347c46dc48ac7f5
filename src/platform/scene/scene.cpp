#include "platform/scene/scene.h"

#include <algorithm>
#include <exception>

#include "platform/scene/collider2d.h"
#include "platform/services/log.h"

namespace chainfall::platform {

Scene::Scene(std::string name) : name(std::move(name)) {}

Scene::~Scene() { Clear(); }

GameObject& Scene::CreateObject(std::string objectName) {
    roots.push_back(std::make_unique<GameObject>(*this, std::move(objectName)));
    MarkChanged();
    return *roots.back();
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    roots.push_back(std::move(object));
    MarkChanged();
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == roots.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots.erase(it);
    MarkChanged();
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

void Scene::Collect(const GameObject& object) const {
    if (!object.activeSelf || object.destroyed) return;
    for (auto& c : object.components) {
        if (c->live && !c->idle) live.push_back(c.get());
        if (c->isCollider) colliders.push_back(static_cast<Collider2D*>(c.get()));
    }
    for (auto& child : object.children) Collect(*child);
}

void Scene::Refresh() const {
    if (!changed) return;
    changed = false;
    live.clear();
    colliders.clear();
    for (auto& root : roots) Collect(*root);
}

const std::vector<Collider2D*>& Scene::Colliders() const {
    Refresh();
    return colliders;
}

void Scene::UpdateBehaviours(float deltaTime) {
    Refresh();
    running = live;
    // Objects created during this loop join next frame; destroyed ones are skipped (freed later):
    // destroying an object takes `live` from its components, so the object need not be read.
    for (size_t i = 0; i < running.size(); ++i) {
        Component* c = running[i];
        if (!c->live) continue;
        // A failing behaviour is logged and the frame goes on.
        try {
            if (!c->started) {
                c->started = true;
                c->Start();
                if (!c->live || c->gameObject->destroyed) continue;
            }
            c->Update(deltaTime);
            if (c->idle) changed = true;  // drops it from the list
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
            MarkChanged();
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
    MarkChanged();
}

}  // namespace chainfall::platform
