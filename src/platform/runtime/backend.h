#pragma once

#include <memory>
#include <string>

#include "platform/scene/math.h"

namespace chainfall::platform {

class AudioDevice;
class Input;
class Mixer;
class Renderer;
class WavRecorder;

// What a host gives the runtime: events, frame time, the render target's size, the sound output
// and a renderer into memory. The game asks for devices only through here, so another host
// stands in without touching it.
class Backend {
public:
    virtual ~Backend() = default;
    // Feeds pending OS events into the input; false once the player has closed the game.
    virtual bool PumpEvents(Input& input) = 0;
    virtual float FrameTime() = 0;
    virtual Vec2 ScreenSize() const = 0;
    virtual bool IsHeadless() const = 0;
    // Where the mixer's sound goes; never null: with no speaker, a silent device that still moves
    // the mixer along. The mixer must outlive the device.
    virtual std::unique_ptr<AudioDevice> OpenAudio(Mixer& mixer) = 0;
    // A renderer that draws into memory (screenshots, pictures kept by tools); null with a reason.
    virtual std::unique_ptr<Renderer> CreateOffscreenRenderer(int width, int height, std::string& error) = 0;
};

// No window: a fixed frame time, touches scripted by the caller through Input, no sound output
// unless the sound is recorded.
class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(Vec2 screenSize = {1080, 1920}, float frameTime = 1.f / 60)
        : screenSize(screenSize), frameTime(frameTime) {}

    // What the mixer plays goes to the recorder, in game time; it must outlive the audio device.
    void RecordAudioTo(WavRecorder* recorder) { audioRecorder = recorder; }

    bool PumpEvents(Input&) override { return true; }
    float FrameTime() override { return frameTime; }
    Vec2 ScreenSize() const override { return screenSize; }
    bool IsHeadless() const override { return true; }
    std::unique_ptr<AudioDevice> OpenAudio(Mixer& mixer) override;
    std::unique_ptr<Renderer> CreateOffscreenRenderer(int width, int height, std::string& error) override;

private:
    Vec2 screenSize;
    float frameTime;
    WavRecorder* audioRecorder = nullptr;
};

}  // namespace chainfall::platform
