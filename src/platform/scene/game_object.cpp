/*
 * Handles activation, reparenting and destruction in a tree of visual objects. An object is active
 * while it and its ancestors are switched on and not destroyed; when that answer flips,
 * PropagateActive carries it down the subtree and calls the component hooks. Changes are reported
 * through MarkChanged, which flags the path up to the root so that the scene rebuilds its
 * component lists. Destroy runs the hooks at once but leaves the object in place for the scene's
 * sweep.
 */
#include "platform/scene/game_object.h"

#include <algorithm>

#include "platform/scene/scene.h"

namespace chainfall::platform {

Transform& Component::GetTransform() const {
    return gameObject->GetTransform();
}

bool Component::IsActiveAndEnabled() const {
    return enabled && gameObject && gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (!gameObject || !gameObject->ActiveInHierarchy()) return;
    gameObject->MarkChanged();
    if (value && !live) {
        if (!awoken) awoken = true, Awake();
        // Set before the hook, so that an OnEnable which calls SetEnabled(false) still gets its
        // matching OnDisable.
        live = true;
        OnEnable();
    } else if (!value && live) {
        live = false;
        OnDisable();
    }
}

GameObject::GameObject(Scene& scene, std::string name)
    : Name(std::move(name)), scene(&scene), transform(*this) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent)
        if (!o->activeSelf || o->destroyed) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf == active || destroyed) return;
    // Under an inactive parent both answers are false, so the flag changes and no hook runs.
    const bool was = ActiveInHierarchy();
    activeSelf = active;
    MarkChanged();
    const bool now = ActiveInHierarchy();
    if (was != now) PropagateActive(now);
}

void GameObject::MarkListsStale() {
    // Does not stop at an object that is already stale: an inactive one stays stale while its
    // ancestors are rebuilt and cleared, so the rest of the path may still need the mark.
    for (GameObject* o = this; o; o = o->parent) o->listsStale = true;
}

// Runs are found from the parent's run, so a moved subtree's places are known no more.
void GameObject::MarkMovedSubtreeStale() {
    listsStale = true;
    for (auto& child : children) child->MarkMovedSubtreeStale();
}

void GameObject::MarkChanged() {
    MarkListsStale();
    scene->MarkChanged();
}

void GameObject::PropagateActive(bool nowActive) {
    MarkChanged();
    // Hooks may add components or children; index loops see the additions safely.
    for (size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (nowActive) {
            if (!c.awoken) c.awoken = true, c.Awake();
            // Awake may have switched the object off or enabled the component itself, hence the
            // checks after it.
            if (c.enabled && !c.live && ActiveInHierarchy()) c.live = true, c.OnEnable();
        } else if (c.live) {
            c.live = false;
            c.OnDisable();
        }
    }
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]->activeSelf && !children[i]->destroyed) children[i]->PropagateActive(nowActive);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject = this;
    components.push_back(std::move(component));
    MarkChanged();
    // On an inactive object Awake waits for the first activation, where PropagateActive calls it.
    if (!ActiveInHierarchy()) return;
    c.awoken = true;
    c.Awake();
    if (c.enabled && !c.live && ActiveInHierarchy()) c.live = true, c.OnEnable();
}

GameObject& GameObject::CreateChild(std::string name) {
    auto child = std::make_unique<GameObject>(*scene, std::move(name));
    child->parent = this;
    GameObject& ref = *child;
    children.push_back(std::move(child));
    ref.MarkChanged();
    return ref;
}

std::unique_ptr<GameObject> GameObject::Detach() {
    if (!parent) return scene->Release(*this);
    auto& list = parent->children;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    // Must come before the link is cut, since the marking climbs from the old parent while the
    // object still belongs under it.
    parent->MarkChanged();
    parent = nullptr;
    return self;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPosition) {
    if (destroyed || newParent == parent) return;
    for (GameObject* p = newParent; p; p = p->parent)
        if (p == this) return;  // would make a cycle
    // Position and active state depend on the old ancestors, so both are read before Detach.
    const Vec3 world = transform.Position();
    const bool was = ActiveInHierarchy();
    std::unique_ptr<GameObject> self = Detach();
    Scene& target = newParent ? *newParent->scene : *scene;
    if (newParent) {
        parent = newParent;
        newParent->children.push_back(std::move(self));
    } else {
        target.Adopt(std::move(self));
    }
    if (scene != &target) {
        std::vector<GameObject*> stack{this};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            o->scene = &target;
            for (auto& c : o->children) stack.push_back(c.get());
        }
    }
    MarkMovedSubtreeStale();
    MarkChanged();
    // The sweep enters only marked subtrees, so the new ancestors need the mark as well.
    if (destroyedBelow) MarkDestroyedBelow();
    if (keepWorldPosition) transform.SetPosition(world);
    const bool now = ActiveInHierarchy();
    if (was != now) PropagateActive(now);
}

GameObject* GameObject::FindChild(const std::string& path) {
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (auto& child : children) {
        if (child->destroyed || child->Name != head) continue;
        if (slash == std::string::npos) return child.get();
        // When several children share a name, the next is tried if the rest of the path fails in
        // this one.
        if (GameObject* found = child->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int GameObject::SiblingIndex() const {
    const auto& list = parent ? parent->children : scene->Roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return -1;
}

void GameObject::SetAsLastSibling() {
    if (!parent) return;
    auto& list = parent->children;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    // Moves one entry to the end and keeps the order of the others: A B C D with B moved gives A C
    // D B.
    std::rotate(it, it + 1, list.end());
    parent->MarkChanged();
}

void GameObject::RunDestroyHooks() {
    // Set first, so that a Destroy of the same object from one of its hooks returns at once.
    destroyed = true;
    MarkChanged();
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i]->awoken) components[i]->OnDestroy();
    for (auto& child : children) child->RunDestroyHooks();
}

void GameObject::Destroy(GameObject& object) {
    if (object.destroyed) return;
    // Has to come before RunDestroyHooks, which sets destroyed: after that ActiveInHierarchy is
    // false and OnDisable would be skipped.
    if (object.ActiveInHierarchy()) object.PropagateActive(false);
    object.RunDestroyHooks();
    object.MarkDestroyedBelow();
    object.scene->hasDestroyed = true;
}

// Above a marked object every ancestor is marked too, so the walk up stops at the first one.
void GameObject::MarkDestroyedBelow() {
    for (GameObject* p = parent; p && !p->destroyedBelow; p = p->parent) p->destroyedBelow = true;
}

}  // namespace chainfall::platform
