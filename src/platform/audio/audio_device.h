#pragma once

#include <string>

namespace chainfall::platform {

// Where the mixer's output goes. A device either pulls audio on its own thread or, with no
// output at all, is told once a frame how much time has passed.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // True when nothing reaches a speaker.
    virtual bool IsSilent() const = 0;
    // Called once a frame by the host; a device with its own thread ignores it.
    virtual void Update(float deltaSeconds) = 0;
    virtual std::string Description() const = 0;
};

}  // namespace chainfall::platform
