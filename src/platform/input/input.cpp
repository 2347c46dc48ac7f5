#include "platform/input/input.h"

namespace chainfall::platform {

void Input::Press(Vec2 p) {
    pending.push_back({Report::Down, p});
    rawPosition = p;
}

void Input::MoveTo(Vec2 p) {
    pending.push_back({Report::Move, p});
    rawPosition = p;
}

void Input::Release() {
    pending.push_back({Report::Up, rawPosition});
}

bool Input::Apply(const Event& event) {
    switch (event.Kind) {
        case Report::Move:
            path.push_back(event.Position);
            position = event.Position;
            return false;
        case Report::Down:
            down = held = true;
            overUi = false;
            path.assign(1, event.Position);  // the way starts where the finger went down
            position = event.Position;
            return true;
        case Report::Up:
            if (!held) return false;  // a release without a press
            up = true;
            held = false;
            if (position != event.Position) path.push_back(event.Position);
            position = event.Position;
            return true;
    }
    return false;
}

void Input::BeginFrame() {
    // Each press and release gets a frame of its own, in the order they came: a tap between two
    // frames is a down this frame and an up the next; a lift and a new press, an up then a down.
    // Motion before a release is this frame's; motion after a press waits for the next one.
    down = up = false;
    path.assign(1, position);
    size_t used = 0;
    while (used < pending.size())
        if (Apply(pending[used++])) break;
    pending.erase(pending.begin(), pending.begin() + long(used));
    back = backPending;
    backPending = false;
    typed.swap(textPending);
    textPending.clear();
}

}  // namespace chainfall::platform
