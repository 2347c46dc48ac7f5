#include "platform/input/input.h"

namespace chainfall::platform {

void Input::Press(Vec2 p) {
    pendingDown = true;
    rawPosition = p;
}

void Input::MoveTo(Vec2 p) { rawPosition = p; }

void Input::Release() { pendingUp = true; }

void Input::BeginFrame() {
    // A press and release between two frames show as a down this frame and an up the next.
    down = up = false;
    if (pendingDown) {
        down = held = true;
        pendingDown = false;
        overUi = false;
    } else if (pendingUp) {
        up = held;
        held = false;
        pendingUp = false;
    }
    position = rawPosition;
    back = backPending;
    backPending = false;
}

}  // namespace chainfall::platform
