#pragma once

namespace chainfall::platform {

// A soft-knee peak limiter for the master bus, stereo-linked and without lookahead (no added
// latency). The gain drops at once to whatever keeps a frame at or under the ceiling and
// recovers over the release time, so no output sample ever passes the ceiling, and sums that
// only brush the knee are bent gently instead of clipped.
class Limiter {
public:
    static constexpr float CeilingDb = -1;  // the loudest the output gets
    static constexpr float KneeDb = 6;      // width of the soft region, centred on the ceiling
    static constexpr float ReleaseSeconds = 0.08f;

    explicit Limiter(int sampleRate);

    // In place, interleaved stereo.
    void Process(float* frames, int count);

    // The gain the limiter applies now (1 when idle).
    float CurrentGain() const { return float(gain); }
    static float Ceiling();

private:
    static float TargetGain(float peak);

    // Double: in float, the last steps back up to 1 round away to nothing.
    double release;  // per-frame factor the gain's distance from its target shrinks by
    double gain = 1;
};

}  // namespace chainfall::platform
