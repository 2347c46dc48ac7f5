/*
 * Pulls audio from the mixer at the pace of game time and passes it to the recorder, carrying
 * fractions of a frame over.
 */
#include "platform/audio/recording_audio_device.h"

#include <algorithm>
#include <cmath>

namespace chainfall::platform {

RecordingAudioDevice::RecordingAudioDevice(Mixer& mixer, WavRecorder& recorder)
    : mixer(mixer), recorder(recorder), chunk(size_t(ChunkFrames) * Mixer::OutputChannels) {}

void RecordingAudioDevice::Update(float deltaSeconds) {
    if (deltaSeconds <= 0) return;
    pendingFrames += double(deltaSeconds) * Mixer::SampleRate;
    const double whole = std::floor(pendingFrames);
    pendingFrames -= whole;
    // The buffer holds 1024 frames, so an update of 1470 (1/30 s) goes out as 1024 and then 446.
    for (int left = int(whole); left > 0;) {
        const int frames = std::min(left, ChunkFrames);
        mixer.Mix(chunk.data(), frames);
        recorder.Write(chunk.data(), frames);
        left -= frames;
    }
}

}  // namespace chainfall::platform
