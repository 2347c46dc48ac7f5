#pragma once

#include "platform/scene/math.h"

namespace chainfall::platform {

class Input;

// What a host gives the runtime: events, frame time and the render target's size.
class Backend {
public:
    virtual ~Backend() = default;
    // Feeds pending OS events into the input; false once the player has closed the game.
    virtual bool PumpEvents(Input& input) = 0;
    virtual float FrameTime() = 0;
    virtual Vec2 ScreenSize() const = 0;
    virtual bool IsHeadless() const = 0;
};

// No window: a fixed frame time, touches scripted by the caller through Input.
class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(Vec2 screenSize = {1080, 1920}, float frameTime = 1.f / 60)
        : screenSize(screenSize), frameTime(frameTime) {}

    bool PumpEvents(Input&) override { return true; }
    float FrameTime() override { return frameTime; }
    Vec2 ScreenSize() const override { return screenSize; }
    bool IsHeadless() const override { return true; }

private:
    Vec2 screenSize;
    float frameTime;
};

}  // namespace chainfall::platform
