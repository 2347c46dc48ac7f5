#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace chainfall {

// One reusable player of the mixer, on its own child object of a group. Gives its slot back to
// the mixer when the object goes away.
class SoundPlayer : public platform::Component {
public:
    SoundPlayer(platform::Mixer& mixer, platform::PlayerHandle handle) : mixer(&mixer), handle(handle) {}

    void SetClip(std::shared_ptr<const platform::AudioClip> clip) { mixer->SetClip(handle, std::move(clip)); }
    void Play() { mixer->Play(handle); }
    void Stop() { mixer->Stop(handle); }
    void SetLoop(bool loop) { mixer->SetLoop(handle, loop); }
    void SetMute(bool muted) { mixer->SetMute(handle, muted); }
    void SetVolume(float volume) { mixer->SetVolume(handle, volume); }
    bool IsPlaying() const { return mixer->IsPlaying(handle); }
    bool IsLooping() const { return mixer->IsLooping(handle); }
    bool IsMuted() const { return mixer->IsMuted(handle); }
    float Volume() const { return mixer->Volume(handle); }

protected:
    void OnDestroy() override { mixer->ReleasePlayer(handle); }

private:
    platform::Mixer* mixer;
    platform::PlayerHandle handle;
};

// A group of players (effects, or music) on one bus of the mixer: players are made on demand,
// reused once idle, and found again by the key they last played so they can be stopped.
class SoundBase : public platform::Behaviour {
public:
    static constexpr int PoolCount = 5;
    // The same one-shot asked for many times in one frame (a chain collecting its tiles) is
    // voiced at most this many times, each a little later and softer than the one before, rather
    // than stacked into one loud burst; further requests that frame join those voices.
    static constexpr int VoicesPerFrame = 3;
    static constexpr float VoiceSpacingSeconds = 0.03f;
    static constexpr float VoiceFalloff = 0.7f;

    // The mixer must outlive the group.
    explicit SoundBase(platform::Mixer& mixer, platform::AudioBus bus = platform::AudioBus::Effects)
        : mixer(&mixer), bus(bus) {}

    // Fire and forget at a volume; the group keeps no record. False when nothing played.
    bool Play(const std::string& key, platform::Vec3 position, float volume);
    // On a tracked player, not looping; null when nothing played.
    SoundPlayer* Play(const std::string& key);
    SoundPlayer* PlayLoop(const std::string& key, int loop);
    void StopSound(const std::string& key);
    void StopSoundLoop(const std::string& key) { StopSound(key); }

    SoundPlayer* GetSoundEffect(const std::string& key);
    bool IsCanCreateAudioSource(const std::string& key, int poolCount) const;

    void OnChangeMusic(bool value) { MuteAll(!value); }
    void OnChangeSound(bool value) { MuteAll(!value); }
    void Clear();

    const std::vector<SoundPlayer*>& Players() const { return soundEffects; }
    // The players last used for key.
    std::vector<SoundPlayer*> PlayersOf(const std::string& key) const;

private:
    // Which voice of its clip this frame a one-shot is: 0 for the first.
    int NextVoice(const platform::AudioClip* clip);
    void MuteAll(bool muted);
    void Record(const std::string& key, SoundPlayer& player);

    struct FrameStarts {
        const platform::AudioClip* Clip = nullptr;
        int Count = 0;
    };

    platform::Mixer* mixer;
    platform::AudioBus bus;
    long startsFrame = -1;
    // Fixed, so playing a sound allocates nothing; past it, sounds are simply voiced.
    std::array<FrameStarts, 16> starts{};
    size_t startCount = 0;
    bool muted = false;  // new players join the group's switch
    std::vector<SoundPlayer*> soundEffects;
    std::map<std::string, std::vector<SoundPlayer*>> sounds;
};

}  // namespace chainfall
