/*
 * Lends out copies of a template and takes them back through a stack of idle pointers. Each
 * instance carries a PooledObject marker naming its maker, which lets ReturnObject, ReturnToPool
 * and the timed AutoKillPooled route it home. GetObject pops and activates, ReturnObject
 * deactivates and pushes, so an object in use is not on the stack.
 */
#include "pools/object_pool.h"

#include <algorithm>

#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"

namespace chainfall {
namespace {

// Instances made up front keep a watched frame from hitching; with nobody watching, one is made
// when it is first asked for.
bool FillsUpFront() {
    return platform::Engine::Current().presentation;
}

}  // namespace

void ObjectPool::Initialize() {
    if (!FillsUpFront()) return;
    for (int i = 0; i < InitialSize; ++i) instances.push_back(&MakeInstance());
}

void ObjectPool::Reserve(int idle) {
    if (!FillsUpFront()) return;
    while (int(instances.size()) < idle) instances.push_back(&MakeInstance());
}

platform::GameObject& ObjectPool::MakeInstance() {
    platform::GameObject& instance = Template.Instantiate(Object().GetScene(), &Object(), false);
    instance.AddComponent<PooledObject>(this);
    return instance;
}

platform::GameObject& ObjectPool::GetObject() {
    platform::GameObject* instance = nullptr;
    if (instances.empty()) {
        instance = &MakeInstance();
    } else {
        instance = instances.back();
        instances.pop_back();
    }
    instance->SetActive(true);
    return *instance;
}

void ObjectPool::ReturnObject(platform::GameObject& instance) {
    auto* marker = instance.GetComponent<PooledObject>();
    if (!marker || !marker->Pool) return;
    if (marker->Pool != this) {
        marker->Pool->ReturnObject(instance);
        return;
    }
    instance.SetActive(false);
    instance.SetParent(&Object());
    // A repeated return must not push the same pointer twice, or two later GetObject calls would
    // hand out one instance to two users.
    if (std::find(instances.begin(), instances.end(), &instance) == instances.end())
        instances.push_back(&instance);
}

void ObjectPool::Reset() {
    objectsToReturn.clear();
    // Collected into a separate list first, because ReturnObject reparents the instances and must
    // not do so while the children are being iterated.
    for (const auto& child : Object().Children())
        if (child->ActiveSelf() && !child->IsDestroyed()) objectsToReturn.push_back(child.get());
    for (platform::GameObject* instance : objectsToReturn) ReturnObject(*instance);
    objectsToReturn.clear();
}

bool ObjectPool::ReturnToPool(platform::GameObject& instance) {
    auto* marker = instance.GetComponent<PooledObject>();
    if (!marker || !marker->Pool) return false;
    marker->Pool->ReturnObject(instance);
    return true;
}

void AutoKillPooled::OnEnable() {
    pooledObject = Object().GetComponent<PooledObject>();
    // Restarted on each activation; a reused instance would otherwise keep the time of its last
    // play and go back too early.
    accTime = 0;
}

void AutoKillPooled::Update(float deltaTime) {
    accTime += deltaTime;
    if (accTime >= Delay && pooledObject && pooledObject->Pool) pooledObject->Pool->ReturnObject(Object());
}

}  // namespace chainfall
