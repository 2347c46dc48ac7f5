#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/mixer.h"
#include "platform/scene/math.h"
#include "platform/scene/mono_singleton.h"

namespace chainfall {

class SoundBase;
class SoundPlayer;

// Every sound and music of the game, by name, with the player's two switches (kept in the
// preferences store and applied at once). Owns the mixer and the audio output; without a speaker
// (headless runs, no device) sounds still play, silently, and end on time.
class SoundManager : public platform::MonoSingleton<SoundManager> {
public:
    static constexpr float VOLUME_MUSIC = 0.2f;
    static constexpr float VOLUME_SOUND = 1.0f;
    // The mix. Effects go out as authored: each peaks under -3 dBFS, and the mixer's limiter
    // holds piles of them under -1 dBFS. The music bus lifts the loops, played at VOLUME_MUSIC,
    // to about -20 dBFS RMS, under the effects but not lost behind them.
    static constexpr float MUSIC_BUS_GAIN = 5.6f;
    // A long chain with boosters fires dozens of one-shots in one frame, on top of the players.
    static constexpr int MixerPlayers = 64;

    using Listener = std::function<void(bool)>;
    using ListenerId = int;

    void Play(const std::string& key) { Play(key, platform::Vec3{}, VOLUME_SOUND); }
    void Play(const std::string& key, float volume) { Play(key, platform::Vec3{}, volume); }
    void Play(const std::string& key, platform::Vec3 position, float volume);
    void PlayButtonClick() { Play("Button"); }
    // A looped effect that can be stopped by key; null when sound is off or nothing played.
    SoundPlayer* PlayLoop(const std::string& key, int loop);
    void StopSound(const std::string& key);
    void StopSoundLoop(const std::string& key) { StopSound(key); }
    void PlayMusic(const std::string& key);
    void StopMusic(const std::string& key);

    bool IsMusic() const { return isMusic; }
    bool IsSound() const { return isSound; }
    void OnChangeMusic(bool value);
    void OnChangeSounds(bool value);

    // The listener is called at once with the current value, then at every change.
    ListenerId AddCallbackMusic(Listener listener);
    ListenerId AddCallbackSounds(Listener listener);
    void RemoveCallbackMusic(ListenerId id);
    void RemoveCallbackSounds(ListenerId id);

    SoundBase& Effects() { return *soundEffect; }
    SoundBase& Music() { return *soundBg; }
    platform::Mixer& GetMixer() { return mixer; }

protected:
    void Init() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    struct Subscriber {
        ListenerId id;
        Listener listener;
    };

    ListenerId Subscribe(std::vector<Subscriber>& list, Listener listener, bool current);
    static void Notify(const std::vector<Subscriber>& list, bool value);
    void OpenOutput();

    platform::Mixer mixer{MixerPlayers};
    std::unique_ptr<platform::AudioDevice> output;
    SoundBase* soundEffect = nullptr;
    SoundBase* soundBg = nullptr;
    bool isMusic = false;
    bool isSound = false;
    std::vector<Subscriber> callbackMusics;
    std::vector<Subscriber> callbackSounds;
    ListenerId musicGroupListener = 0;
    ListenerId soundGroupListener = 0;
    ListenerId nextListenerId = 1;
};

}  // namespace chainfall
