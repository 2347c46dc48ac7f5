#include <cstdio>

#include "app/commands.h"

namespace chainfall {

void AddPlayCommand(CLI::App& app, CommandResult& result) {
    auto* play = app.add_subcommand("play", "Play the game (the default)");
    play->callback([&result] {
        std::puts("chainfall: the screen is not built yet");
        result.status = 0;
    });
}

}  // namespace chainfall
