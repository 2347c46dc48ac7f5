#include "platform/scene/scene.h"

#include <algorithm>

#include "platform/runtime/guard.h"

namespace chainfall::platform {

Scene::Scene(std::string name) : name(std::move(name)) {}

Scene::~Scene() {
    Clear();
}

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

namespace {

// Runs are mostly of none or one: a plain loop beats a ranged insert.
template <class T>
void AppendRun(std::vector<T>& to, const std::vector<T>& from, size_t begin, size_t count) {
    for (size_t i = begin; i < begin + count; ++i) to.push_back(from[i]);
}

}  // namespace

// `parentWas`: where the parent's run began in the previous lists; `parentIs`: where it begins now.
// Only for an active object that is not destroyed. An inactive one gives nothing and is left as
// it is: it is marked when it comes back (pools keep many like this).
void Scene::Collect(GameObject& object, ListMarks parentWas, ListMarks parentIs) const {
    GameObject::ListShare& share = object.listShare;
    const ListMarks was{parentWas.live + share.liveOffset, parentWas.listed + share.listedOffset};
    const ListMarks is{live.size(), listed.size()};
    if (!object.listsStale) {
        AppendRun(live, previousLive, was.live, share.liveCount);
        AppendRun(listed, previousListed, was.listed, share.listedCount);
    } else {
        for (auto& c : object.components) {
            if (c->live && !c->idle) live.push_back(c.get());
            if (c->listed) listed.push_back(c.get());
        }
        for (auto& child : object.children)
            if (child->activeSelf && !child->destroyed) Collect(*child, was, is);
    }
    share = {uint32_t(is.live - parentIs.live), uint32_t(live.size() - is.live),
             uint32_t(is.listed - parentIs.listed), uint32_t(listed.size() - is.listed)};
    object.listsStale = false;
}

// A frame that changed the tree usually changed a few pooled objects of it. The lists are built
// again in hierarchy order, but a subtree that did not change since the last build gives the
// same run of components as then: it is copied from the previous lists, not walked.
void Scene::Refresh() const {
    if (!changed) return;
    changed = false;
    live.swap(previousLive);
    listed.swap(previousListed);
    live.clear();
    listed.clear();
    for (auto& root : roots)
        if (root->activeSelf && !root->destroyed) Collect(*root, {}, {});
}

const std::vector<Component*>& Scene::Listed() const {
    Refresh();
    return listed;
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
        Guard(c->gameObject->Name, [this, c, deltaTime] { RunBehaviour(*c, deltaTime); });
    }
}

void Scene::RunBehaviour(Component& c, float deltaTime) {
    if (!c.started) {
        c.started = true;
        c.Start();
        if (!c.live || c.gameObject->destroyed) return;
    }
    c.Update(deltaTime);
    if (c.idle) {  // drops it from the list
        c.gameObject->MarkListsStale();
        changed = true;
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
        // Untouched subtrees are skipped: a frame usually frees a few pooled effects of a big tree.
        if (list[i]->destroyedBelow) {
            list[i]->destroyedBelow = false;
            SweepChildren(list[i]->children);
        }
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
