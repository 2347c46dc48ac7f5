#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/limiter.h"

namespace chainfall::platform {

// A player slot handed out by the mixer. A released slot's old handles stop working.
struct PlayerHandle {
    int Index = -1;
    uint32_t Generation = 0;

    bool IsValid() const { return Index >= 0; }
    friend bool operator==(PlayerHandle, PlayerHandle) = default;
};

// Where a player's sound is summed before the master bus; each bus has its own gain.
enum class AudioBus { Effects, Music };

// Mixes a fixed pool of players into stereo float frames at 44100 Hz: every player into its
// bus, the buses at their gains into the master bus, which goes out through a limiter, so a
// pile of sounds at once is held under the ceiling instead of clipping. The main thread starts
// and stops players; the audio device's thread calls Mix. One mutex guards the pool: the
// device asks for a few milliseconds of audio at a time, so the lock is held only briefly,
// and nothing is allocated or freed while it is held on the device's side.
class Mixer {
public:
    static constexpr int SampleRate = AudioClip::SampleRate;
    static constexpr int OutputChannels = 2;
    static constexpr int DefaultPoolSize = 32;
    static constexpr int BusCount = 2;

    explicit Mixer(int poolSize = DefaultPoolSize);

    // A player the caller keeps and reuses (music, looped or stoppable sounds). An invalid
    // handle when every slot is taken.
    PlayerHandle CreatePlayer();
    void ReleasePlayer(PlayerHandle player);

    // False for a stale handle, or a clip that is not mono/stereo at 44100 Hz.
    bool SetClip(PlayerHandle player, std::shared_ptr<const AudioClip> clip);
    void Play(PlayerHandle player);  // from the start
    void Stop(PlayerHandle player);
    void SetVolume(PlayerHandle player, float volume);  // clamped to 0..1
    void SetMute(PlayerHandle player, bool muted);      // a muted player keeps running silently
    void SetLoop(PlayerHandle player, bool loop);
    void SetBus(PlayerHandle player, AudioBus bus);  // new players are on the effects bus

    bool IsPlaying(PlayerHandle player) const;
    bool IsLooping(PlayerHandle player) const;
    bool IsMuted(PlayerHandle player) const;
    float Volume(PlayerHandle player) const;

    // Fire and forget on a free slot, which returns to the pool when the clip ends; it starts
    // after delayFrames frames of output. False when the pool is full or the clip cannot be
    // played; the caller decides what to log.
    bool PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume = 1, int delayFrames = 0,
                     AudioBus bus = AudioBus::Effects);

    // 0 or more (1 when never set).
    void SetBusGain(AudioBus bus, float gain);
    float BusGain(AudioBus bus) const;

    // Writes frames * 2 interleaved samples (overwriting out) and moves every player on.
    // Allocates nothing.
    void Mix(float* out, int frames);
    // Moves every player on as if frames had been mixed, for hosts with no audio output, so
    // sounds still end and their players become free.
    void Advance(int frames);

    int PoolSize() const { return int(slots.size()); }
    int BusySlots() const;
    // True while any player is playing (music included); false means the output is silence.
    bool AnyPlaying() const;

private:
    struct Slot {
        std::shared_ptr<const AudioClip> Clip;  // kept after a one-shot ends; replaced on reuse
        uint32_t Generation = 0;
        bool Used = false, OneShot = false;
        bool Playing = false, Looping = false, Muted = false;
        float Gain = 1;
        AudioBus Bus = AudioBus::Effects;
        int64_t Position = 0;  // next frame of Clip to play; below 0 while a delayed start waits
    };

    Slot* Find(PlayerHandle player);
    const Slot* Find(PlayerHandle player) const;
    int ClaimSlot();
    void MixSlot(Slot& slot, float* out, int frames);
    static void FinishIfEnded(Slot& slot);

    mutable std::mutex mutex;
    std::vector<Slot> slots;
    float busGains[BusCount] = {1, 1};
    Limiter limiter{SampleRate};  // only the device's thread touches it, inside Mix
};

}  // namespace chainfall::platform
