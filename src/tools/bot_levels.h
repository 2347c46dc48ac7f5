#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/bot_play.h"

namespace chainfall {

struct BotLevelRange {
    int first = 0, last = 0;
};

// "A-B" (or "N", one level), 1 <= A <= B; nothing for any other text.
std::optional<BotLevelRange> ParseBotLevelRange(std::string_view text);

// The shipped levels A … B under assetsRoot/Levels; nothing, and the missing file in `error`, when
// one of them is not there.
std::optional<std::vector<BotLevel>> ShippedBotLevels(const BotLevelRange& range,
                                                      const std::filesystem::path& assetsRoot,
                                                      std::string& error);

}  // namespace chainfall
