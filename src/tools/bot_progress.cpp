/*
 * Keeps one terminal line up to date during a run by returning to its start and overwriting it.
 * Update decides whether a redraw is due and measures the time since construction, Text turns
 * counts and time into words, and Clear removes the line before other output.
 */
#include "tools/bot_progress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace chainfall {
namespace {

constexpr auto RedrawEvery = std::chrono::milliseconds(200);

std::string Duration(double seconds) {
    const long total = std::lround(std::max(0.0, seconds));
    char text[32];
    // Hours appear only when needed: 8 gives "0:08" and 3725 gives "1:02:05".
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    return text;
}

}  // namespace

std::string BotProgressLine::Text(const BotProgress& progress, double elapsed) {
    const double rate = elapsed > 0 ? progress.playsDone / elapsed : 0;
    std::string text = "levels " + std::to_string(progress.levelsDone) + "/" +
                       std::to_string(progress.levels) + ", " + std::to_string(std::lround(rate)) +
                       " plays/s, ";
    if (rate <= 0) return text + "time left unknown";
    // Uses the unrounded rate: at 0.4 plays a second the line shows 0 plays/s but still estimates
    // the time left.
    return text + Duration(double(progress.plays - progress.playsDone) / rate) + " left";
}

void BotProgressLine::Update(const BotProgress& progress) {
    const Clock::time_point now = Clock::now();
    // The first call and the one for the last play get past the time limit, so a short run shows a
    // line and a long one ends on its final count.
    if (progress.playsDone < progress.plays && written && now - shown < RedrawEvery) return;
    shown = now;
    written = true;
    const double elapsed = std::chrono::duration<double>(now - started).count();
    // The erase code after the text removes the tail of a longer earlier line; the flush is needed
    // because no newline is sent.
    out << "\r" << Text(progress, elapsed) << "\x1b[K" << std::flush;
}

void BotProgressLine::Clear() {
    if (written) out << "\r\x1b[K" << std::flush;
    written = false;
}

}  // namespace chainfall
