#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace chainfall {

// One row of the bot's levels.csv.
struct MeasuredLevel {
    int level = 0;
    int plays = 0;
    double passRate = 0;
};

// The rows of a levels.csv (header `level,plays,wins,passRate,...`); nullopt, with the reason, when
// the text is not one.
std::optional<std::vector<MeasuredLevel>> ReadBotReport(std::istream& in, std::string& error);

// The move count that brings a level measured at passRate towards its target band; the same
// count when the rate is already in the band. One move is worth a few percent of pass rate.
int TunedMoves(int level, int moves, double passRate);

// Replaces the value of the record's "Moves" field in its text, keeping every other byte; false
// when the text has no such field.
bool ReplaceMoves(std::string& text, int moves);

}  // namespace chainfall
