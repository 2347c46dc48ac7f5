#pragma once

#include <CLI/CLI.hpp>

namespace chainfall {

// What every subcommand shares: the program path (assets are found next to it) and the exit
// status the chosen subcommand sets.
struct CommandContext {
    const char* argv0 = nullptr;
    int status = 0;
};

void AddPlayCommand(CLI::App& app, CommandContext& context);
void AddSimCommand(CLI::App& app, CommandContext& context);
void AddCheckLevelsCommand(CLI::App& app, CommandContext& context);
void AddBotCommand(CLI::App& app, CommandContext& context);
void AddLevelGenCommands(CLI::App& app, CommandContext& context);

}  // namespace chainfall
