#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "platform/runtime/engine.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_name.h"
#include "platform/services/log.h"

namespace chainfall::platform {

// One program-wide instance of a behaviour. The first one awake becomes the instance and a later
// one destroys itself; Instance() falls back to an active object found in the scenes, then to a
// temporary one in the surviving scene. Without a running engine there is none (nullptr).
// Init() runs once per object, when it becomes the instance.
template <class T>
class MonoSingleton : public Behaviour {
public:
    static T* Instance() {
        if (instance) return instance;
        Runtime* runtime = Engine::Current().runtime;
        if (!runtime) return nullptr;
        if (T* found = FindActive(*runtime)) {
            instance = found;
            found->Initialize();
            return instance;
        }
        const std::string name = ReadableTypeName(typeid(T));
        Log::Warning("No instance of " + name + ", a temporary one is created.");
        auto& object = runtime->PersistentScene().CreateObject("Temp Instance of " + name);
        object.template AddComponent<T>();
        if (!instance) Log::Error("Problem during the creation of " + name);
        return instance;
    }
    // The instance if there is one; never creates.
    static T* Existing() { return instance; }

protected:
    void Awake() override {
        if (instance && instance != this) {
            GameObject::Destroy(Object());
            return;
        }
        instance = static_cast<T*>(this);
        Initialize();
    }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    virtual void Init() {}

private:
    void Initialize() {
        if (_isInitialized) return;
        _isInitialized = true;
        Init();
    }

    static T* FindActive(Runtime& runtime) {
        std::vector<T*> found;
        for (Scene* scene : runtime.Scenes())
            for (const auto& root : scene->Roots())
                if (root->ActiveSelf() && !root->IsDestroyed()) root->GetComponentsInChildren(found);
        return found.empty() ? nullptr : found.front();
    }

    bool _isInitialized = false;
    static inline T* instance = nullptr;
};

}  // namespace chainfall::platform
