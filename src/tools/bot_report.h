#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tools/bot_runner.h"

namespace chainfall {

// The table `chainfall bot` prints: one row per level with its target band (marked when the pass
// rate is outside it), then a line per level whose plays did not all come to an end, with one line
// per stopped play naming its seed. With `replays`, the folder holding each stopped play's script,
// each of those lines is followed by the `chainfall sim` command that plays it again.
void PrintBotTable(std::ostream& out, const std::vector<BotLevelStats>& stats,
                   const std::filesystem::path& replays = {});

// The file name of the script that replays a stopped play.
std::string BotReplayName(const BotLevelStats& level, const BotStoppedPlay& play);

// levels.csv: a header, then one row per level, numbers with a fixed count of decimals so the same
// run writes the same bytes.
void WriteBotCsv(std::ostream& out, const std::vector<BotLevelStats>& stats);
bool WriteBotCsv(const std::filesystem::path& file, const std::vector<BotLevelStats>& stats,
                 std::string& error);

// The whole of `text` into `file`; false, with why in `error`, when it could not be written.
bool WriteTextFile(const std::filesystem::path& file, const std::string& text, std::string& error);

}  // namespace chainfall
