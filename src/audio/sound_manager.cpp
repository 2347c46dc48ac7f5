/*
 * Plays effects and music through two groups of players on child objects, each behind its own
 * on/off switch. A switch change stores the flag, writes the preference and then tells the
 * listeners; the groups are listeners themselves and mute or unmute their players. Init creates
 * the groups, so it must run before anything is played or stopped. Update drives the output
 * device.
 */
#include "audio/sound_manager.h"

#include "audio/sound_base.h"
#include "platform/audio/null_audio_device.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/game_object.h"
#include "progress/join_game_helper.h"

namespace chainfall {

using platform::Engine;

void SoundManager::Init() {
    OpenOutput();
    soundEffect = &Object().CreateChild("SoundEffect").AddComponent<SoundBase>(mixer);
    soundBg = &Object().CreateChild("SoundBg").AddComponent<SoundBase>(mixer, platform::AudioBus::Music);
    mixer.SetBusGain(platform::AudioBus::Music, MUSIC_BUS_GAIN);

    platform::Preferences* prefs = Engine::Current().prefs;
    // Only a missing key is written, so both switches start on and a saved choice is kept.
    if (prefs && !prefs->HasKey(PrefKeys::SoundEnabled)) prefs->SetInt(PrefKeys::SoundEnabled, 1);
    if (prefs && !prefs->HasKey(PrefKeys::MusicEnabled)) prefs->SetInt(PrefKeys::MusicEnabled, 1);

    // Done here rather than on the first frame, so a sound asked for right away already plays.
    musicGroupListener = AddCallbackMusic([this](bool on) { soundBg->OnChangeMusic(on); });
    // Subscribing calls the listener at once, so the group must already exist. The flag is still
    // false here, which mutes the group until the calls below apply the real setting.
    soundGroupListener = AddCallbackSounds([this](bool on) { soundEffect->OnChangeSound(on); });
    // Without a preferences store both switches are on; with one, a stored value other than 1
    // means off.
    OnChangeMusic(!prefs || prefs->GetInt(PrefKeys::MusicEnabled) == 1);
    OnChangeSounds(!prefs || prefs->GetInt(PrefKeys::SoundEnabled) == 1);
}

// The backend picks the device: headless runs (tests, tools) never reach a speaker.
void SoundManager::OpenOutput() {
    platform::Runtime* runtime = Engine::Current().runtime;
    if (runtime)
        output = runtime->GetBackend().OpenAudio(mixer);
    else
        output = std::make_unique<platform::NullAudioDevice>(mixer, "headless");
}

void SoundManager::Update(float deltaTime) {
    if (output) output->Update(deltaTime);
}

void SoundManager::OnDestroy() {
    // The group listeners capture this, so they are dropped before the base class tears down. Real
    // ids start at 1, so the default 0 removes nothing.
    RemoveCallbackMusic(musicGroupListener);
    RemoveCallbackSounds(soundGroupListener);
    platform::MonoSingleton<SoundManager>::OnDestroy();
}

void SoundManager::Play(const std::string& key, platform::Vec3 position, float volume) {
    // With sound off the request is dropped, not played muted, so switching sound on later does
    // not bring it back.
    if (isSound) soundEffect->Play(key, position, volume);
}

SoundPlayer* SoundManager::PlayLoop(const std::string& key, int loop) {
    if (!isSound) return nullptr;
    SoundPlayer* player = soundEffect->PlayLoop(key, loop);
    if (player) {
        player->SetVolume(VOLUME_SOUND);
        player->SetMute(false);
    }
    return player;
}

void SoundManager::StopSound(const std::string& key) {
    // Not gated by the switch: a loop started earlier and since muted can still be stopped.
    soundEffect->StopSound(key);
}

void SoundManager::PlayMusic(const std::string& key) {
    // A request made while music is off is not remembered; switching music on unmutes the group
    // but does not start this track.
    if (!isMusic) return;
    if (SoundPlayer* player = soundBg->PlayLoop(key, 0)) player->SetVolume(VOLUME_MUSIC);
}

void SoundManager::StopMusic(const std::string& key) {
    soundBg->StopSound(key);
}

void SoundManager::OnChangeMusic(bool value) {
    // Set before the listeners run, so one that calls PlayMusic or IsMusic from its callback sees
    // the new value.
    isMusic = value;
    if (platform::Preferences* prefs = Engine::Current().prefs)
        prefs->SetInt(PrefKeys::MusicEnabled, value ? 1 : 0);
    Notify(callbackMusics, value);
}

void SoundManager::OnChangeSounds(bool value) {
    isSound = value;
    if (platform::Preferences* prefs = Engine::Current().prefs)
        prefs->SetInt(PrefKeys::SoundEnabled, value ? 1 : 0);
    Notify(callbackSounds, value);
}

SoundManager::ListenerId SoundManager::AddCallbackMusic(Listener listener) {
    return Subscribe(callbackMusics, std::move(listener), isMusic);
}

SoundManager::ListenerId SoundManager::AddCallbackSounds(Listener listener) {
    return Subscribe(callbackSounds, std::move(listener), isSound);
}

void SoundManager::RemoveCallbackMusic(ListenerId id) {
    // Both lists draw ids from one counter, so an id from the other list matches nothing here.
    std::erase_if(callbackMusics, [id](const Subscriber& s) { return s.id == id; });
}

void SoundManager::RemoveCallbackSounds(ListenerId id) {
    std::erase_if(callbackSounds, [id](const Subscriber& s) { return s.id == id; });
}

SoundManager::ListenerId SoundManager::Subscribe(std::vector<Subscriber>& list, Listener listener,
                                                 bool current) {
    const ListenerId id = nextListenerId++;
    // The list keeps its own copy and the parameter is what gets called, so the call survives a
    // listener that subscribes another and makes the vector reallocate. An empty listener gets an
    // id but is never called.
    list.push_back({id, listener});
    if (listener) listener(current);
    return id;
}

// Over a copy: a listener may add or remove listeners while it is told.
void SoundManager::Notify(const std::vector<Subscriber>& list, bool value) {
    // A listener removed during the round is still told this once; one added is not told by this
    // round.
    const std::vector<Subscriber> listeners = list;
    for (const Subscriber& s : listeners)
        if (s.listener) s.listener(value);
}

}  // namespace chainfall
