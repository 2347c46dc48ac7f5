#pragma once

namespace chainfall::platform {

// Decides how long the frame loop waits before each frame. While things move it holds the
// engine's frame rate. At rest (no input, no unexplained change for a few frames) it sleeps until
// the moment the game asked to be woken (the next timer, or the next step of a decoration), at
// most LongestRest, so a screen where nothing moves costs next to nothing and a timer fires on
// time. A frame that changed the picture without having asked for that moment shows something
// the game did not announce (an animation driven by its own code): the loop stays at full rate.
class FramePacer {
public:
    static constexpr double MaxFrameTime = 0.1;  // a stall (a dragged window) is not a leap in time
    static constexpr double LongestRest = 0.5;   // frames still come this often, for unannounced timers
    static constexpr int CalmFramesBeforeRest = 10;

    struct Wait {
        double Seconds = 0;    // how long to wait from now
        bool Resting = false;  // input should cut the wait short
    };

    // sinceLastFrame: real seconds since the previous frame began; wakeIn: seconds after that
    // frame at which the game asked for the next one (0: at once, a large value: never).
    Wait Plan(double sinceLastFrame, int targetRate, double wakeIn) const;
    // The game time the frame covers, given the real seconds since the previous frame began.
    double FrameTime(double elapsed, const Wait& plan, double wakeIn);
    // After the frame is drawn: whether it changed the picture.
    void FrameDrawn(bool changed);
    // Input arrived: full rate until things are calm again.
    void Woken() { calmFrames = 0; }
    bool Calm() const { return calmFrames >= CalmFramesBeforeRest; }

private:
    int calmFrames = 0;
    bool due = false;  // the frame runs at a moment the game asked for
};

}  // namespace chainfall::platform
