#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace chainfall::platform {

// The desktop window: portrait by default, resizable, high-DPI aware.
class SdlWindow {
public:
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    // Null with a reason when there is no display (or SDL's video cannot start).
    static std::unique_ptr<SdlWindow> Create(const std::string& title, int width, int height,
                                             std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Handle() const { return window; }

private:
    explicit SdlWindow(SDL_Window* window) : window(window) {}

    SDL_Window* window;
};

}  // namespace chainfall::platform
