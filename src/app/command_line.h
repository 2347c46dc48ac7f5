#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "app/commands.h"

namespace chainfall {

// Exit statuses every subcommand keeps to (`--help` lists them).
inline constexpr const char* ExitStatusHelp =
    "Exit status: 0 done; 1 the run failed (no window, a picture not written, a level failing its "
    "check); 2 a bad command line, an unknown level or a malformed script; 3 (sim) the board did not "
    "settle.";

// Parses `args` (the words after the program name) and runs the chosen subcommand. Without a
// subcommand the words go to `play`, so `chainfall --level 2` plays level 2. A bad command line
// exits 2 after saying why on `err`; --help prints and exits 0.
int RunCommands(CLI::App& app, CommandContext& context, std::vector<std::string> args, std::ostream& out,
                std::ostream& err);

// A whole number of at least `min`; the message names the value and the range.
CLI::Validator AtLeast(int min);

// An http or https address with a host (the promotion document's).
CLI::Validator HttpAddress();

// A folder name that is not empty: "" would put the saved progress in the current folder.
CLI::Validator NamedFolder();

}  // namespace chainfall
