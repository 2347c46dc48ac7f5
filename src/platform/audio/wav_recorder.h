#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace chainfall::platform {

// Streams the mixer's output into a WAV file: stereo 32-bit float PCM at the mixer's rate, the
// exact samples the mixer made. The header's sizes are written when the recording finishes
// (or the recorder goes away), so a recording cut short by an error is still a valid file.
class WavRecorder {
public:
    static constexpr int Channels = 2;
    static constexpr int BytesPerFrame = Channels * 4;

    // Null, with the reason, when the file cannot be created.
    static std::unique_ptr<WavRecorder> Create(const std::filesystem::path& path, std::string& error);
    ~WavRecorder();
    WavRecorder(const WavRecorder&) = delete;
    WavRecorder& operator=(const WavRecorder&) = delete;

    // Appends frames of interleaved stereo samples.
    void Write(const float* samples, int frames);
    // Writes the header's sizes and closes the file; false, with the reason, when anything could
    // not be written.
    bool Finish(std::string& error);

    int64_t Frames() const { return frames; }
    const std::filesystem::path& Path() const { return path; }

private:
    WavRecorder(std::filesystem::path path, std::ofstream file);
    void WriteHeader();

    std::filesystem::path path;
    std::ofstream file;
    int64_t frames = 0;
    bool tooLong = false;  // past what the format's 32-bit sizes can hold
    bool finished = false;
};

}  // namespace chainfall::platform
