#include "app/play_command.h"

#include <chrono>
#include <iostream>
#include <memory>

#include "app/commands.h"
#include "app/play_modes.h"
#include "platform/services/log.h"
#include "progress/join_game_helper.h"

namespace chainfall {

uint32_t PlaySeed(std::optional<uint32_t> requested, uint64_t clockTicks) {
    if (requested) return *requested;
    // Launches close together differ only in the low bits of the clock; mixing (splitmix64's
    // finalizer) spreads that over every bit of the seed.
    uint64_t z = clockTicks + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return uint32_t(z ^ (z >> 32));
}

void AddPlayCommand(CLI::App& app, CommandContext& context) {
    auto* play = app.add_subcommand("play", "Play the game (the default)");
    auto options = std::make_shared<PlayOptions>();
    auto seed = std::make_shared<std::optional<uint32_t>>();
    play->add_flag("--headless", options->headless, "Run without a window");
    play->add_option("--data-dir", options->dataDir, "Folder of the saved progress (prefs.db)");
    play->add_option("--seed", *seed, "Seed of the game's random numbers (default: from the clock)");
    play->add_option("--level", options->level, "Level to start")
        ->check(CLI::Range(1, JoinGameHelper::LEVEL_MAX))
        ->capture_default_str();
    play->add_option("--scene", options->scene, "Open this scene instead of the level")
        ->check(CLI::IsMember({"Home", "SelectMap", "Level", "Editor"}));
    play->add_option("--screenshot", options->screenshot,
                     "Write the frame after --frames frames as a PNG, then stop");
    play->add_option("--frames", options->frames, "Frames to run before the screenshot")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    play->callback([options, seed, &context] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        options->seed = PlaySeed(*seed, std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
        platform::Log::SetMinimumLevel(platform::LogLevel::Warning);  // the status line is the output
        context.status = RunPlay(*options, context.argv0, std::cout);
    });
}

}  // namespace chainfall
