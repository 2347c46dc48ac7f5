/*
 * Plays the named sound from Start or through a tween delay, kept in pending so that destroying
 * the component cancels it.
 */
#include "audio/sound_auto_play.h"

#include "audio/sound_manager.h"
#include "platform/runtime/engine.h"
#include "platform/tween/tween_manager.h"

namespace chainfall {

namespace {

void PlayNamed(const std::string& name) {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play(name);
}

}  // namespace

void SoundAutoPlay::Start() {
    if (delay <= 0) return PlayNamed(soundName);
    platform::TweenManager* tweens = platform::Engine::Current().tweens;
    if (!tweens) return;
    // The name is copied, so the callback does not refer to the component.
    pending = tweens->Delay(delay, [name = soundName] { PlayNamed(name); });
}

}  // namespace chainfall
