#pragma once

#include <string>

#include "platform/audio/audio_device.h"
#include "platform/audio/mixer.h"

namespace chainfall::platform {

// No output: keeps the mixer's players moving with frame time, so sounds end and their
// players are reused exactly as with a real device.
class NullAudioDevice final : public AudioDevice {
public:
    // The mixer must outlive the device.
    explicit NullAudioDevice(Mixer& mixer, std::string reason = "no audio output")
        : mixer(mixer), reason(std::move(reason)) {}

    bool IsSilent() const override { return true; }
    void Update(float deltaSeconds) override;
    std::string Description() const override { return reason; }

private:
    Mixer& mixer;
    std::string reason;
    double pendingFrames = 0;  // fractions of a frame carried between updates
};

}  // namespace chainfall::platform
