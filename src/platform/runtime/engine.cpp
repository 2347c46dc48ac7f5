/*
 * Tracks the current engine, with a fallback so there is always one, and combines wake-up requests
 * by keeping the earliest of each kind.
 */
#include "platform/runtime/engine.h"

#include <algorithm>
#include <cmath>

namespace chainfall::platform {
namespace {
Engine fallback;
Engine* current = &fallback;
}  // namespace

Engine& Engine::Current() {
    return *current;
}

double Engine::DecorationTime(double t) {
    // The small addition keeps a time that rounding left just under a step from dropping to the
    // step before.
    return std::floor(t * DecorationRate + 1e-6) / DecorationRate;
}

double Engine::UntilNextDecorationStep(double t) {
    return std::max(0.0, (std::floor(t * DecorationRate + 1e-6) + 1) / DecorationRate - t);
}

void Engine::WakeIn(double seconds) {
    wakeIn = std::min(wakeIn, seconds);
    otherWakeIn = std::min(otherWakeIn, seconds);
}

void Engine::WakeForDecorationIn(double seconds) {
    wakeIn = std::min(wakeIn, seconds);
    decorationWakeIn = std::min(decorationWakeIn, seconds);
}

double Engine::RestFor() const {
    if (decorationWakeIn >= Never) return wakeIn;
    // The first step of the clock at or after the decoration's own: never earlier, so it is shown.
    const double step = std::ceil((time + decorationWakeIn) * DecorationRate - 1e-6) / DecorationRate;
    // At time 1.0 with a decoration due in 0.05, the next clock step is 16/15, so the rest is
    // about 0.067 unless something else is due sooner.
    return std::min(otherWakeIn, std::max(decorationWakeIn, step - time));
}

void Engine::SetCurrent(Engine* engine) {
    current = engine ? engine : &fallback;
}

}  // namespace chainfall::platform
