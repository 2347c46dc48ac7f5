#pragma once

#include <string>
#include <typeinfo>

#include "platform/runtime/engine.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/game_object.h"

namespace chainfall {

// One program-wide instance of a behaviour: the first one awake wins; Instance() makes one in
// the surviving scene on first use. Without a running engine there is none (returns nullptr).
template <class T>
class MonoSingleton : public platform::Behaviour {
public:
    static T* Instance() {
        if (instance) return instance;
        platform::Runtime* runtime = platform::Engine::Current().runtime;
        if (!runtime) return nullptr;
        auto& object = runtime->PersistentScene().CreateObject(typeid(T).name());
        object.AddComponent<T>();
        return instance;
    }
    static T* Existing() { return instance; }

protected:
    void Awake() override {
        if (instance && instance != this) {
            platform::GameObject::Destroy(Object());
            return;
        }
        instance = static_cast<T*>(this);
        Init();
    }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    // Runs once, when this object becomes the instance.
    virtual void Init() {}

private:
    static inline T* instance = nullptr;
};

}  // namespace chainfall
