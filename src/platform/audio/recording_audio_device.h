#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/mixer.h"
#include "platform/audio/wav_recorder.h"

namespace chainfall::platform {

// No speaker: mixes as much audio as each frame's time covers, in game time, and hands it to a
// recorder that may outlive it (one recording across relaunches of the game).
class RecordingAudioDevice final : public AudioDevice {
public:
    // The mixer and the recorder must outlive the device.
    RecordingAudioDevice(Mixer& mixer, WavRecorder& recorder);

    bool IsSilent() const override { return true; }
    void Update(float deltaSeconds) override;
    std::string Description() const override { return "recording to " + recorder.Path().string(); }

private:
    static constexpr int ChunkFrames = 1024;

    Mixer& mixer;
    WavRecorder& recorder;
    std::vector<float> chunk;
    double pendingFrames = 0;  // fractions of a frame carried between updates
};

}  // namespace chainfall::platform
