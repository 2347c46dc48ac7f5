#include "app/play_command.h"

#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string_view>

#include "app/commands.h"
#include "app/play_modes.h"
#include "platform/services/log.h"
#include "progress/join_game_helper.h"

namespace chainfall {

bool DisplayAvailable() {
#ifdef __linux__
    // Without a display server there is nothing to find, and probing would only print noise.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) return false;
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return !name.empty() && name != "dummy" && name != "offscreen";
}

void AddPlayCommand(CLI::App& app, CommandContext& context) {
    auto* play = app.add_subcommand("play", "Play the game (the default)");
    auto options = std::make_shared<PlayOptions>();
    play->add_flag("--headless", options->headless, "Run without a window");
    play->add_option("--data-dir", options->dataDir, "Folder of the saved progress (prefs.db)");
    play->add_option("--seed", options->seed, "Seed of the game's random numbers")->capture_default_str();
    play->add_option("--level", options->level, "Level to start")
        ->check(CLI::Range(1, JoinGameHelper::LEVEL_MAX))
        ->capture_default_str();
    play->add_option("--screenshot", options->screenshot, "Write the frame after --frames frames as a PNG, then stop");
    play->add_option("--frames", options->frames, "Frames to run before the screenshot")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    play->callback([options, &context] {
        platform::Log::SetMinimumLevel(platform::LogLevel::Warning);  // the status line is the output
        context.status = RunPlay(*options, context.argv0, std::cout);
    });
}

}  // namespace chainfall
