/*
 * Writes a header with zero sizes, appends samples behind it, and rewrites the header once the
 * frame count is known. Create makes the file, Write adds to it, and Finish, or the destructor in
 * its place, completes it. A failed write leaves the stream's error state set, so it is reported
 * by Finish rather than by Write.
 */
#include "platform/audio/wav_recorder.h"

#include <bit>
#include <cerrno>
#include <cstring>

#include "platform/audio/audio_clip.h"

namespace chainfall::platform {

namespace {

constexpr uint16_t FloatFormat = 3;  // WAVE_FORMAT_IEEE_FLOAT
constexpr uint32_t FormatChunkBytes = 18;
// 12 + 26 + 12 + 8 = 58 bytes, the offset of the first sample. WriteHeader must write exactly this
// many, or the RIFF size it stores would be wrong.
constexpr uint32_t HeaderBytes = 12 + (8 + FormatChunkBytes) + (8 + 4) + 8;
// The RIFF size field counts everything after its first 8 bytes in 32 bits.
constexpr int64_t MaxFrames = (int64_t(UINT32_MAX) - HeaderBytes) / WavRecorder::BytesPerFrame;

// Puts the low byte first on any host: 44100 (0xAC44) in 4 bytes goes out as 44 AC 00 00. The
// count must not exceed 4.
void Put(std::ofstream& file, uint32_t value, int bytes) {
    char little[4];
    for (int i = 0; i < bytes; ++i) little[i] = char((value >> (8 * i)) & 0xFF);
    file.write(little, bytes);
}

}  // namespace

std::unique_ptr<WavRecorder> WavRecorder::Create(const std::filesystem::path& path, std::string& error) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    auto recorder = std::unique_ptr<WavRecorder>(new WavRecorder(path, std::move(file)));
    recorder->WriteHeader();
    return recorder;
}

WavRecorder::WavRecorder(std::filesystem::path path, std::ofstream file)
    : path(std::move(path)), file(std::move(file)) {}

WavRecorder::~WavRecorder() {
    std::string ignored;
    if (!finished) Finish(ignored);
}

// Leaves the write position just past the header, so a call in mid-recording would make the next
// Write overwrite the first samples.
void WavRecorder::WriteHeader() {
    const uint32_t dataBytes = uint32_t(frames * BytesPerFrame);
    file.seekp(0);
    file.write("RIFF", 4);
    Put(file, HeaderBytes - 8 + dataBytes, 4);
    file.write("WAVEfmt ", 8);
    Put(file, FormatChunkBytes, 4);
    Put(file, FloatFormat, 2);
    Put(file, Channels, 2);
    Put(file, AudioClip::SampleRate, 4);
    Put(file, AudioClip::SampleRate * BytesPerFrame, 4);
    Put(file, BytesPerFrame, 2);
    Put(file, 32, 2);  // bits per sample
    Put(file, 0, 2);   // no extension
    // Formats other than integer PCM carry their length in frames.
    file.write("fact", 4);
    Put(file, 4, 4);
    Put(file, uint32_t(frames), 4);
    file.write("data", 4);
    Put(file, dataBytes, 4);
}

void WavRecorder::Write(const float* samples, int count) {
    if (finished || count <= 0) return;
    // Cutting the count keeps the header's 32-bit sizes from wrapping; once the file is full,
    // later calls add 0 frames.
    if (frames + count > MaxFrames) {
        tooLong = true;
        count = int(MaxFrames - frames);
    }
    // WAV is little-endian, as the floats of most hosts are already.
    if constexpr (std::endian::native == std::endian::little)
        file.write(reinterpret_cast<const char*>(samples), std::streamsize(count) * BytesPerFrame);
    else
        for (int i = 0; i < count * Channels; ++i) Put(file, std::bit_cast<uint32_t>(samples[i]), 4);
    frames += count;
}

bool WavRecorder::Finish(std::string& error) {
    if (finished) return true;
    finished = true;
    WriteHeader();
    file.close();
    if (file.fail()) {
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    if (tooLong) {
        error = path.string() + " holds only the first " + std::to_string(MaxFrames / AudioClip::SampleRate) +
                " s of the run: a WAV file holds no more";
        return false;
    }
    return true;
}

}  // namespace chainfall::platform
