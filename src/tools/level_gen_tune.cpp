/*
 * Closes the loop between bot measurements and a level's move count. ReadBotReport turns the
 * report into rows, TunedMoves converts a pass rate into a new count using the band from
 * TargetBand, and ReplaceMoves writes a count into the level's text. The three share no state; the
 * caller carries the values from one to the next.
 */
#include "tools/level_gen_tune.h"

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>

#include "tools/level_gen_curve.h"

namespace chainfall {
namespace {

constexpr double kRatePerMove = 0.06;
constexpr int kFewestMoves = 5;
constexpr int kMostMoves = 60;

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    return fields;
}

}  // namespace

std::optional<std::vector<MeasuredLevel>> ReadBotReport(std::istream& in, std::string& error) {
    std::string line;
    if (!std::getline(in, line) || !line.starts_with("level,plays,wins,passRate")) {
        error = "the first line is not the header level,plays,wins,passRate,...";
        return std::nullopt;
    }
    std::vector<MeasuredLevel> rows;
    for (int number = 2; std::getline(in, line); ++number) {
        if (line.empty()) continue;
        const std::vector<std::string> fields = Split(line);
        MeasuredLevel row;
        try {
            if (fields.size() < 4) throw std::invalid_argument("too few fields");
            row.level = std::stoi(fields[0]);
            row.plays = std::stoi(fields[1]);
            row.passRate = std::stod(fields[3]);
        } catch (const std::exception&) {
            error = "line " + std::to_string(number) + " is not a row of numbers: " + line;
            return std::nullopt;
        }
        rows.push_back(row);
    }
    return rows;
}

int TunedMoves(int level, int moves, double passRate) {
    const PassBand band = TargetBand(level);
    if (band.Holds(passRate)) return moves;
    // Level 5 aims at 0.96: a rate of 0.60 gives 0.36 / 0.06, so 6 more moves.
    int delta = int(std::lround((band.target - passRate) / kRatePerMove));
    if (delta == 0) delta = passRate < band.low ? 1 : -1;
    // The step is limited before the total is: a rate of 0.30 on level 5 asks for 11 more moves
    // and gets 8.
    return std::clamp(moves + std::clamp(delta, -6, 8), kFewestMoves, kMostMoves);
}

bool ReplaceMoves(std::string& text, int moves) {
    static const std::regex field(R"re("Moves"\s*:\s*-?[0-9]+)re");
    std::smatch found;
    if (!std::regex_search(text, found, field)) return false;
    text.replace(size_t(found.position(0)), size_t(found.length(0)), "\"Moves\": " + std::to_string(moves));
    return true;
}

}  // namespace chainfall
