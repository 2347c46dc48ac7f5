#pragma once

#include <memory>
#include <string>

#include "platform/backends/sdl/sdl_renderer_base.h"
#include "platform/backends/sdl/sdl_window.h"

namespace chainfall::platform {

// Draws into a window: accelerated with vsync when the machine has it, SDL's software
// renderer otherwise. Output size is in real pixels (high-DPI screens report more).
class SdlRenderer final : public SdlRendererBase {
public:
    // The window must outlive the renderer.
    static std::unique_ptr<SdlRenderer> Create(SdlWindow& window, std::string& error);

private:
    explicit SdlRenderer(SDL_Renderer* renderer) : SdlRendererBase(renderer) {}
};

}  // namespace chainfall::platform
