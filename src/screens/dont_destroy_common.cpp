#include "screens/dont_destroy_common.h"

#include "platform/runtime/engine.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/services/log.h"

namespace chainfall {

void DontDestroyCommon::Awake() {
    platform::Runtime* runtime = platform::Engine::Current().runtime;
    platform::GameObject& object = Object();
    if (!runtime || &object.GetScene() == &runtime->PersistentScene()) return;
    if (object.Parent()) {
        platform::Log::Warning(object.Name + ": only a root object can survive scene changes");
        return;
    }
    // Objects change scene through a parent: hang it on a carrier there, then make it a root.
    platform::GameObject& carrier = runtime->PersistentScene().CreateObject("carrier");
    object.SetParent(&carrier, false);
    object.SetParent(nullptr, false);
    platform::GameObject::Destroy(carrier);
}

}  // namespace chainfall
