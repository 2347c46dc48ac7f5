/*
 * Stores the promotion document's address on a named object in the persistent scene, where Install
 * writes it and CurrentUrl finds it again by ObjectName.
 */
#include "screens/promo_settings.h"

#include "board/game_configuration.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "progress/game_config_source.h"

namespace chainfall {

void PromoSettings::Install(platform::Runtime& runtime, const std::string& url) {
    // An existing object and component are reused, so a second Install overwrites the address
    // instead of adding a duplicate.
    platform::GameObject* object = runtime.PersistentScene().Find(ObjectName);
    if (!object) object = &runtime.PersistentScene().CreateObject(ObjectName);
    auto* settings = object->GetComponent<PromoSettings>();
    if (!settings) settings = &object->AddComponent<PromoSettings>();
    settings->Url = url;
}

std::string PromoSettings::CurrentUrl() {
    platform::Runtime* runtime = platform::Engine::Current().runtime;
    // A missing runtime, object or component is no error: each leaves `settings` null and leads to
    // the configuration's address.
    platform::GameObject* object = runtime ? runtime->PersistentScene().Find(ObjectName) : nullptr;
    const auto* settings = object ? object->GetComponent<PromoSettings>() : nullptr;
    if (settings && !settings->Url.empty()) return settings->Url;
    return AuthoredGameConfiguration().PromoUrl;
}

}  // namespace chainfall
