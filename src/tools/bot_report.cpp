/*
 * Presents the summed-up level statistics as a table for people and as CSV for programs. Both go
 * through Fixed, so the number of decimals is set per column. The table adds a verdict against the
 * target band and lines on plays that went wrong; the CSV holds the figures alone. The file
 * version of WriteBotCsv builds its text in memory and hands it to WriteTextFile.
 */
#include "tools/bot_report.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/level_gen_curve.h"

namespace chainfall {
namespace {

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Band(int level, double passRate) {
    const PassBand band = TargetBand(level);
    // Compares the unrounded rate, and the edges belong to the band. For a band of 0.6 to 0.8, a
    // rate of 0.5996 prints as 60.0% and is still marked low.
    const char* mark = passRate < band.low ? " low" : passRate > band.high ? " high" : "";
    return "  " + Fixed(band.low * 100, 0) + "-" + Fixed(band.high * 100, 0) + "%" + mark;
}

std::string Padded(const std::string& text, size_t width) {
    // Text wider than its column is kept whole and pushes the rest of the row to the right rather
    // than losing digits.
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

void PrintStoppedPlay(std::ostream& out, const BotLevelStats& level, const BotStoppedPlay& play,
                      const std::filesystem::path& replays) {
    out << "  play " << play.play << ", seed " << play.seed << ": " << BotStopText(play.stop);
    // No swipe yet means the play stopped on the opening board, so there is no swipe number to
    // name.
    if (play.turns == 0)
        out << " once the level opened\n";
    else
        out << " after swipe " << play.turns << "\n";
    if (replays.empty()) return;
    out << "    chainfall sim --level " << level.source << " --seed " << play.seed << " --script "
        << (replays / BotReplayName(level, play)).string() << "\n";
}

}  // namespace

// The printed command relies on this name, so whoever saves the scripts must use it too. Play
// numbers count from 0: the fourth play of level 12 is "level-12-play-3.txt".
std::string BotReplayName(const BotLevelStats& level, const BotStoppedPlay& play) {
    return "level-" + std::to_string(level.level) + "-play-" + std::to_string(play.play) + ".txt";
}

void PrintBotTable(std::ostream& out, const std::vector<BotLevelStats>& stats,
                   const std::filesystem::path& replays) {
    // The widths passed to Padded below include the gap before each column and must match this
    // header, for example 11 for "  movesLeft".
    out << "level  plays   wins   pass  movesLeft  stars     score  reshuffles  turns  seconds  target\n";
    for (const BotLevelStats& s : stats)
        out << Padded(std::to_string(s.level), 5) << Padded(std::to_string(s.plays), 7)
            << Padded(std::to_string(s.wins), 7) << Padded(Fixed(s.passRate * 100, 1) + "%", 7)
            << Padded(Fixed(s.meanMovesLeft, 1), 11) << Padded(Fixed(s.meanStars, 2), 7)
            << Padded(Fixed(s.meanScore, 0), 10) << Padded(Fixed(s.meanReshuffles, 2), 12)
            << Padded(Fixed(s.meanTurns, 1), 7) << Padded(Fixed(s.secondsPerPlay, 1), 9)
            << Band(s.level, s.passRate) << "\n";
    for (const BotLevelStats& s : stats) {
        if (s.unopened > 0)
            out << "level " << s.level << ": " << s.unopened << " of " << s.plays
                << " plays did not open the level\n";
        if (s.stopped > 0)
            out << "level " << s.level << ": in " << s.stopped << " of " << s.plays
                << " plays the player found no chain or the board did not come to rest\n";
        for (const BotStoppedPlay& play : s.stoppedPlays) PrintStoppedPlay(out, s, play, replays);
    }
}

// The pass rate is a fraction here, not a percentage as in the table: one win in three plays is
// 0.3333.
void WriteBotCsv(std::ostream& out, const std::vector<BotLevelStats>& stats) {
    out << "level,plays,wins,passRate,meanMovesLeft,meanStars,meanScore,meanReshuffles,meanTurns,"
           "secondsPerPlay\n";
    for (const BotLevelStats& s : stats)
        out << s.level << ',' << s.plays << ',' << s.wins << ',' << Fixed(s.passRate, 4) << ','
            << Fixed(s.meanMovesLeft, 3) << ',' << Fixed(s.meanStars, 3) << ',' << Fixed(s.meanScore, 1)
            << ',' << Fixed(s.meanReshuffles, 3) << ',' << Fixed(s.meanTurns, 3) << ','
            << Fixed(s.secondsPerPlay, 3) << '\n';
}

bool WriteBotCsv(const std::filesystem::path& file, const std::vector<BotLevelStats>& stats,
                 std::string& error) {
    std::ostringstream text;
    WriteBotCsv(text, stats);
    return WriteTextFile(file, text.str(), error);
}

bool WriteTextFile(const std::filesystem::path& file, const std::string& text, std::string& error) {
    // Binary mode keeps newlines as they are on every platform. Opening also empties a file that
    // already exists.
    std::ofstream out(file, std::ios::binary);
    if (out) out << text;
    // Closing before the check flushes the buffer, so a write that fails only at that point is
    // reported too.
    out.close();
    if (!out) error = "cannot write " + file.string();
    return bool(out);
}

}  // namespace chainfall
