/*
 * Registers the subcommands on one CLI11 app with a shared context, then hands the arguments and
 * standard streams to RunCommands, whose result becomes the exit status.
 */
#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/commands.h"

int main(int argc, char** argv) {
    CLI::App app{"Chainfall: a swipe-chain puzzle game"};
    chainfall::CommandContext context;
    context.argv0 = argc > 0 ? argv[0] : nullptr;
    chainfall::AddPlayCommand(app, context);
    chainfall::AddSimCommand(app, context);
    chainfall::AddCheckLevelsCommand(app, context);
    chainfall::AddBotCommand(app, context);
    chainfall::AddLevelGenCommands(app, context);
    // With argc 0, std::min keeps this an empty range instead of one that starts past its end.
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    return chainfall::RunCommands(app, context, args, std::cout, std::cerr);
}
