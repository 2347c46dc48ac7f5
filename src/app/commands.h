#pragma once

#include <CLI/CLI.hpp>

namespace chainfall {

// Each subcommand adds itself to the parser and returns the exit status when chosen.
struct CommandResult {
    int status = 0;
};

void AddPlayCommand(CLI::App& app, CommandResult& result);

}  // namespace chainfall
