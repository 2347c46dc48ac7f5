#include "platform/runtime/frame_pacer.h"

#include <algorithm>

namespace chainfall::platform {
namespace {
constexpr double Slack = 0.0005;  // a wake this close to its moment counts as on it
}  // namespace

FramePacer::Wait FramePacer::Plan(double sinceLastFrame, int targetRate, double wakeIn) const {
    const double interval = targetRate > 0 ? 1.0 / targetRate : 0;
    if (Calm() && wakeIn > interval)
        return {std::max(0.0, std::min(wakeIn, LongestRest) - sinceLastFrame), true};
    return {std::max(0.0, interval - sinceLastFrame), false};
}

double FramePacer::FrameTime(double elapsed, const Wait& plan, double wakeIn) {
    due = elapsed + Slack >= wakeIn;
    // A rest the loop chose counts in full, or timers would run slow while it sleeps.
    const double longest = plan.Resting ? std::min(wakeIn, LongestRest) + MaxFrameTime : MaxFrameTime;
    return std::clamp(elapsed, 0.0, longest);
}

void FramePacer::FrameDrawn(bool changed) {
    if (changed && !due)
        calmFrames = 0;
    else
        calmFrames = std::min(calmFrames + 1, CalmFramesBeforeRest);
}

}  // namespace chainfall::platform
