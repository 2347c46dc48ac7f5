/*
 * Hands Fps to the engine in Start; later changes don't follow.
 */
#include "screens/set_fps.h"

#include "platform/runtime/engine.h"

namespace chainfall {

void SetFps::Start() {
    platform::Engine::Current().targetFrameRate = Fps;
}

}  // namespace chainfall
