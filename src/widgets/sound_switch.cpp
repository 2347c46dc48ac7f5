/*
 * Binds a button's picture to one of the sound manager's two settings. Toggle asks the manager for
 * the opposite value, and the picture changes when the manager calls back into Show. The callback
 * captures this object, so it is registered in Listen and removed again when the switch is
 * disabled or destroyed.
 */
#include "widgets/sound_switch.h"

#include "audio/sound_manager.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "widgets/sprite_swapper.h"
#include "widgets/ui_builder.h"

namespace chainfall {

void SoundSwitch::Toggle() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    if (kind == Kind::Music)
        sound->OnChangeMusic(!sound->IsMusic());
    else
        sound->OnChangeSounds(!sound->IsSound());
}

// The manager answers at once with the current value.
void SoundSwitch::Listen() {
    // Dropping the old registration first keeps a repeated call from leaving two callbacks behind.
    StopListening();
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    auto show = [this](bool value) { Show(value); };
    listened = kind;
    listener = kind == Kind::Music ? sound->AddCallbackMusic(show) : sound->AddCallbackSounds(show);
}

void SoundSwitch::StopListening() {
    SoundManager* sound = SoundManager::Existing();
    if (sound && listener) {
        if (listened == Kind::Music)
            sound->RemoveCallbackMusic(listener);
        else
            sound->RemoveCallbackSounds(listener);
    }
    // Zero means no registration, so the second call, from OnDestroy after OnDisable, removes
    // nothing.
    listener = 0;
}

void SoundSwitch::Show(bool value) {
    on = value;
    if (swapper) swapper->SetEnabled(value);
}

SoundSwitch& SoundSwitch::Add(platform::Button& button, Kind kind, std::string_view onSprite,
                              std::string_view offSprite) {
    platform::GameObject& object = button.Object();
    auto& swapper = object.AddComponent<SpriteSwapper>();
    swapper.image = object.GetComponent<platform::Image>();
    swapper.enabledSprite = UiBuilder::FindSprite(onSprite);
    swapper.disabledSprite = UiBuilder::FindSprite(offSprite);
    auto& soundSwitch = object.AddComponent<SoundSwitch>();
    soundSwitch.kind = kind;
    soundSwitch.swapper = &swapper;
    // OnEnable may have registered for the default kind, Music, with no swapper set. Listening
    // again, after both fields are filled in, moves it to the right setting and shows the right
    // picture. An inactive object registers later, through OnEnable.
    if (object.ActiveInHierarchy()) soundSwitch.Listen();  // it listened before it knew its kind
    return soundSwitch;
}

}  // namespace chainfall
