/*
 * Turns frame time into whole sample frames for the mixer: 1/144 s is about 306.25, so 306 advance
 * and the rest is carried.
 */
#include "platform/audio/null_audio_device.h"

#include <cmath>

namespace chainfall::platform {

void NullAudioDevice::Update(float deltaSeconds) {
    if (deltaSeconds <= 0) return;
    pendingFrames += double(deltaSeconds) * Mixer::SampleRate;
    double whole = std::floor(pendingFrames);
    pendingFrames -= whole;
    mixer.Advance(int(whole));
}

}  // namespace chainfall::platform
