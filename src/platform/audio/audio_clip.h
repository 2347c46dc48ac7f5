#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace chainfall::platform {

// Float PCM in -1..1, interleaved when stereo. Everything the game plays runs at 44100 Hz.
struct AudioClip {
    static constexpr int SampleRate = 44100;

    std::string Name;
    int Channels = 1;  // 1 or 2
    std::vector<float> Samples;

    int64_t Frames() const { return Channels > 0 ? int64_t(Samples.size()) / Channels : 0; }
    float Seconds() const { return float(Frames()) / SampleRate; }
};

}  // namespace chainfall::platform
