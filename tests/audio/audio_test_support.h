#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace chainfall::testing {

// Interleaved stereo samples read back from a WAV file the game wrote.
struct Recording {
    int channels = 0;
    int sampleRate = 0;
    int formatTag = 0;  // 3: 32-bit float
    std::vector<float> samples;

    long Frames() const { return channels ? long(samples.size()) / channels : 0; }
    double Seconds() const { return sampleRate ? double(Frames()) / sampleRate : 0; }
    // The frames [from, to) seconds, clamped to the recording.
    std::vector<float> Between(double from, double to) const;
};

// Walks the file's chunks; false, with the reason, when it is not a float or 16-bit PCM WAV whose
// sizes agree with the file.
bool ReadWav(const std::filesystem::path& path, Recording& out, std::string& error);

// What a listener would be told about a stretch of stereo audio.
struct Levels {
    float peakDb = -200;
    float rmsDb = -200;
    long clipped = 0;                // samples at or past full scale
    double longestSilenceMs = 0;     // the longest run of frames with both channels under -60 dBFS
    double longestSilenceStart = 0;  // seconds into the stretch
};
Levels Measure(const std::vector<float>& stereo, int sampleRate);

// A WAV path of the running test's own in the temporary folder, removed when this goes away.
class TempWav {
public:
    TempWav();
    ~TempWav();
    TempWav(const TempWav&) = delete;
    TempWav& operator=(const TempWav&) = delete;
    const std::filesystem::path path;
};

}  // namespace chainfall::testing
