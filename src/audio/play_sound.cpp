/*
 * Passes sound names on to the SoundManager instance and does nothing while there is none, so
 * callers need no check.
 */
#include "audio/play_sound.h"

#include "audio/sound_manager.h"

namespace chainfall {

void PlaySound::Play(const std::string& soundName) {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play(soundName);
}

void PlaySound::Stop(const std::string& soundName) {
    if (SoundManager* sound = SoundManager::Instance()) sound->StopSound(soundName);
}

}  // namespace chainfall
