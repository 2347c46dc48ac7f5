#include <CLI/CLI.hpp>

#include "app/commands.h"

int main(int argc, char** argv) {
    CLI::App app{"Chainfall: a swipe-chain puzzle game"};
    chainfall::CommandResult result;
    chainfall::AddPlayCommand(app, result);
    app.require_subcommand(0, 1);
    CLI11_PARSE(app, argc, argv);
    if (app.get_subcommands().empty()) app.get_subcommand("play")->callback()();
    return result.status;
}
