#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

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
    app.require_subcommand(1);
    try {
        // No arguments at all: the game.
        if (argc <= 1)
            app.parse(std::vector<std::string>{"play"});
        else
            app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help prints and succeeds; any other command line fault is a usage error.
        return app.exit(e) == 0 ? 0 : 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "chainfall: %s\n", e.what());
        return 1;
    }
    return context.status;
}
