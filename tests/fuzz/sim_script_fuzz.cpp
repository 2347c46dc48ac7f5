// A `chainfall sim` script: any input parses or names its first bad line. A script that parses
// holds only values the runner can use; anything else, a crash or undefined behaviour is a finding.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tools/sim_script.h"

namespace {

// Aborts instead of throwing or using assert, so a broken rule ends the process in any build type
// and the fuzzer keeps the input.
void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "sim script: %s\n", what);
    std::abort();
}

void CheckCommand(const chainfall::SimCommand& c, int previousLine) {
    using K = chainfall::SimCommand::Kind;
    Require(c.line > previousLine, "command lines do not increase");
    Require(std::isfinite(c.seconds), "a command holds a value that is not finite");
    if (c.kind == K::Wait) Require(c.seconds >= 0 && c.seconds <= 3600, "a wait outside 0..3600 s");
    // The product is in nanoseconds: 9.2e18 lies just below the signed 64-bit maximum of about
    // 9.22e18, which allows roughly 9.2e9 seconds.
    if (c.kind == K::Clock || c.kind == K::Relaunch)
        Require(c.seconds >= 0 && c.seconds * 1e9 < 9.2e18, "a clock jump the nanosecond clock cannot hold");
    if (c.kind == K::Swipe) Require(c.cells.size() >= 2, "a swipe of fewer than two cells");
    if (c.kind == K::Press || c.kind == K::Drag || c.kind == K::Tap)
        Require(c.cells.size() == 1, "a touch without one cell");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    chainfall::SimScriptError error;
    const std::optional<chainfall::SimScript> script = chainfall::SimScript::Parse(in, error);
    if (!script) {
        Require(error.line >= 1, "an error without its line");
        Require(error.message.starts_with("line " + std::to_string(error.line) + ": "),
                "an error that does not name its line");
        return 0;
    }
    int previousLine = 0;
    for (const chainfall::SimCommand& c : script->commands) {
        CheckCommand(c, previousLine);
        previousLine = c.line;
    }
    // Parse is given no board size, so cells are checked separately, here against 9 by 9; a cell
    // outside is a valid refusal.
    if (std::optional<chainfall::SimScriptError> outside = script->ValidateCells(9, 9))
        Require(outside->message.starts_with("line "), "a cell error that does not name its line");
    return 0;
}
