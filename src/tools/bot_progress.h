#pragma once

#include <chrono>
#include <ostream>
#include <string>

#include "tools/bot_runner.h"

namespace chainfall {

// The line a long run keeps rewriting on the terminal: levels done, plays a second, time left.
class BotProgressLine {
public:
    using Clock = std::chrono::steady_clock;

    explicit BotProgressLine(std::ostream& out) : out(out), started(Clock::now()) {}
    // Rewrites the line at most a few times a second, and always for the last play.
    void Update(const BotProgress& progress);
    // Wipes the line so the table starts on a clean one.
    void Clear();

    // "levels 3/20, 412 plays/s, 0:08 left", from the work done in `elapsed` seconds.
    static std::string Text(const BotProgress& progress, double elapsed);

private:
    std::ostream& out;
    Clock::time_point started, shown{};
    bool written = false;
};

}  // namespace chainfall
