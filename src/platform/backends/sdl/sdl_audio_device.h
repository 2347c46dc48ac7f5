#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/audio/audio_device.h"
#include "platform/audio/mixer.h"

namespace chainfall::platform {

// The default SDL output device, fed by the mixer from SDL's audio thread.
class SdlAudioDevice final : public AudioDevice {
public:
    // Null with a reason when there is no usable output (no device, or SDL's dummy driver).
    // The mixer must outlive the device.
    static std::unique_ptr<SdlAudioDevice> Open(Mixer& mixer, std::string& error);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool IsSilent() const override { return false; }
    // Pauses the device once nothing has played for a while, so a quiet game wakes no audio
    // thread; resumes as soon as something plays.
    void Update(float deltaSeconds) override;
    std::string Description() const override { return description; }

private:
    // As Open, but leaves SDL's audio subsystem up on failure when it was started
    // (subsystemUp), for the caller to shut down.
    static std::unique_ptr<SdlAudioDevice> Start(Mixer& mixer, std::string& error, bool& subsystemUp);
    friend std::unique_ptr<AudioDevice> OpenAudioOutput(Mixer& mixer);

    SdlAudioDevice(SDL_AudioDeviceID device, Mixer& mixer, std::string description)
        : device(device), mixer(mixer), description(std::move(description)) {}

    static constexpr float PauseAfterSeconds = 1;  // the limiter's release and the buffer drain

    SDL_AudioDeviceID device;
    Mixer& mixer;
    std::string description;
    float quietSeconds = 0;
    bool paused = false;
};

// The SDL device when there is one; otherwise a silent device, after logging why. The silent
// one shuts SDL's audio down when it ends: that waits for SDL's device watcher (ALSA's wakes
// every 100 ms), which is better paid at exit than before the first frame.
std::unique_ptr<AudioDevice> OpenAudioOutput(Mixer& mixer);

}  // namespace chainfall::platform
