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
    return std::floor(t * DecorationRate + 1e-6) / DecorationRate;
}

double Engine::UntilNextDecorationStep(double t) {
    return std::max(0.0, (std::floor(t * DecorationRate + 1e-6) + 1) / DecorationRate - t);
}

void Engine::SetCurrent(Engine* engine) {
    current = engine ? engine : &fallback;
}

}  // namespace chainfall::platform
