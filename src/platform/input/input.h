#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/math.h"

namespace chainfall::platform {

// The primary touch (mouse or first finger), sampled once per frame. Positions are in pixels of
// the render target, origin at the top left.
class Input {
public:
    // Backends report raw state between frames.
    void Press(Vec2 position);
    void MoveTo(Vec2 position);
    void Release();
    void PressBack() { backPending = true; }
    // Text typed on a keyboard since the last frame; '\b' stands for a backspace.
    void TypeText(std::string_view text) { textPending += text; }

    // Turns the raw reports into this frame's state.
    void BeginFrame();

    bool TouchDown() const { return down; }
    bool TouchUp() const { return up; }
    bool TouchHeld() const { return held; }
    Vec2 TouchPosition() const { return position; }
    // Where the touch went this frame, oldest first and ending at TouchPosition(): where the
    // previous frame left it (or where it went down), then every motion sample since. A fast
    // flick crosses cells between two frames; this is its whole way.
    const std::vector<Vec2>& TouchPath() const { return path; }
    bool BackPressed() const { return back; }
    // Whoever acted on the back key takes it, so nothing later in the frame acts on it again.
    void ConsumeBack() { back = false; }
    // What was typed for this frame, in order ('\b' a backspace).
    const std::string& TypedText() const { return typed; }

    // Set by the UI when this touch went down on a UI element; the board then ignores it.
    bool OverUi() const { return overUi; }
    void SetOverUi(bool value) { overUi = value; }

private:
    enum class Report { Down, Up, Move };
    struct Event {
        Report Kind;
        Vec2 Position;
    };
    // Applies `event`; true when it is a press or release, which ends the frame's share.
    bool Apply(const Event& event);

    std::vector<Event> pending;  // reports in arrival order; at most one press or release a frame
    std::vector<Vec2> path;
    bool backPending = false;
    std::string textPending, typed;
    Vec2 rawPosition;
    bool down = false, up = false, held = false, back = false, overUi = false;
    Vec2 position;
};

}  // namespace chainfall::platform
