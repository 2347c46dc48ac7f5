#include "platform/runtime/engine.h"

namespace chainfall::platform {
namespace {
Engine fallback;
Engine* current = &fallback;
}  // namespace

Engine& Engine::Current() {
    return *current;
}

void Engine::SetCurrent(Engine* engine) {
    current = engine ? engine : &fallback;
}

}  // namespace chainfall::platform
