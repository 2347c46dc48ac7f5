/*
 * Plays the mixer through SDL's default output and falls back to silence when that cannot be had.
 * Start brings up SDL's audio subsystem, opens a device whose callback pulls samples from the
 * mixer, and reports through subsystemUp whether there is a subsystem left to shut down. On
 * failure Open shuts it down at once, while OpenAudioOutput leaves that to the silent device it
 * returns.
 */
#include "platform/backends/sdl/sdl_audio_device.h"

#include <string_view>
#include <utility>

#include "platform/audio/alsa_messages.h"
#include "platform/audio/null_audio_device.h"
#include "platform/services/log.h"

namespace chainfall::platform {

namespace {

constexpr Uint16 BufferFrames = 1024;  // about 23 ms at 44100 Hz

void FillFromMixer(void* mixer, Uint8* stream, int bytes) {
    // SDL asks in bytes and the mixer counts frames of one float per channel: with two channels,
    // 8192 bytes are 1024 frames.
    int frames = bytes / int(sizeof(float) * Mixer::OutputChannels);
    static_cast<Mixer*>(mixer)->Mix(reinterpret_cast<float*>(stream), frames);
}

// SDL's dummy and disk drivers accept audio but nobody hears it.
bool IsSilentDriver(std::string_view driver) {
    return driver == "dummy" || driver == "disk";
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(Mixer& mixer, std::string& error) {
    bool subsystemUp = false;
    auto device = Start(mixer, error, subsystemUp);
    if (!device && subsystemUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return device;
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Start(Mixer& mixer, std::string& error, bool& subsystemUp) {
    SilenceAlsaMessages();
    subsystemUp = false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio driver: ") + SDL_GetError();
        return nullptr;
    }
    subsystemUp = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    // Fails with subsystemUp still true, so the caller knows there is a started subsystem to
    // release.
    if (!driver || IsSilentDriver(driver)) {
        error = std::string("audio driver '") + (driver ? driver : "none") + "' has no output";
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = Mixer::SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = Mixer::OutputChannels;
    wanted.samples = BufferFrames;
    wanted.callback = FillFromMixer;
    wanted.userdata = &mixer;
    SDL_AudioSpec obtained{};
    // No allowed changes: SDL converts to whatever the hardware wants.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        error = std::string("cannot open the audio device: ") + SDL_GetError();
        return nullptr;
    }
    // SDL opens a device paused; the callback runs only from here on, which matches paused
    // starting as false.
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioDevice>(
        new SdlAudioDevice(device, mixer, std::string("audio via ") + driver));
}

// Quiet time adds up across calls and any sound resets it: at 0.25 s a call, the fourth quiet call
// reaches 1 s and pauses, and the first call with sound resumes.
void SdlAudioDevice::Update(float deltaSeconds) {
    quietSeconds = mixer.AnyPlaying() ? 0 : quietSeconds + deltaSeconds;
    const bool quiet = quietSeconds >= PauseAfterSeconds;
    if (quiet == paused) return;
    paused = quiet;
    SDL_PauseAudioDevice(device, paused ? 1 : 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(device);  // waits for the callback, so the mixer is free after this
    // Gives back the subsystem Start brought up, after the device that runs on it is closed.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {

// Silent play that keeps SDL's audio subsystem up while it lives.
class SilentSdlOutput final : public AudioDevice {
public:
    SilentSdlOutput(Mixer& mixer, std::string reason) : silent(mixer, std::move(reason)) {}
    ~SilentSdlOutput() override { SDL_QuitSubSystem(SDL_INIT_AUDIO); }
    SilentSdlOutput(const SilentSdlOutput&) = delete;
    SilentSdlOutput& operator=(const SilentSdlOutput&) = delete;

    bool IsSilent() const override { return true; }
    void Update(float deltaSeconds) override { silent.Update(deltaSeconds); }
    std::string Description() const override { return silent.Description(); }

private:
    NullAudioDevice silent;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenAudioOutput(Mixer& mixer) {
    std::string error;
    bool subsystemUp = false;
    if (auto device = SdlAudioDevice::Start(mixer, error, subsystemUp)) return device;
    Log::Warning("audio: " + error + "; the game plays silent");
    // The silent device takes over the duty to quit the subsystem; if SDL's audio never started
    // there is nothing to quit, so the plain one does.
    if (subsystemUp) return std::make_unique<SilentSdlOutput>(mixer, error);
    return std::make_unique<NullAudioDevice>(mixer, error);
}

}  // namespace chainfall::platform
