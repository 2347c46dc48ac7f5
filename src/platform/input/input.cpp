#include "platform/input/input.h"

namespace chainfall::platform {

void Input::Press(Vec2 p) {
    pending.push_back({true, p});
    rawPosition = p;
}

void Input::MoveTo(Vec2 p) {
    rawPosition = p;
}

void Input::Release() {
    pending.push_back({false, rawPosition});
}

void Input::BeginFrame() {
    // Each press and release gets a frame of its own, in the order they came: a tap between two
    // frames is a down this frame and an up the next; a lift and a new press, an up then a down.
    down = up = false;
    position = rawPosition;
    while (!pending.empty()) {
        const Edge edge = pending.front();
        pending.erase(pending.begin());
        if (!edge.Down && !held) continue;  // a release without a press
        down = edge.Down;
        up = !edge.Down;
        held = edge.Down;
        if (down) overUi = false;
        // Later edges wait for their frames: this one is seen where it happened.
        if (!pending.empty()) position = edge.Position;
        break;
    }
    back = backPending;
    backPending = false;
    typed.swap(textPending);
    textPending.clear();
}

}  // namespace chainfall::platform
