/*
 * Turns a level argument such as "3-7" into a checked range, and a range into the list of levels
 * to play. Parsing looks at the text only; whether the level files exist is found out in the
 * second step, which gives all the levels or none.
 */
#include "tools/bot_levels.h"

#include <charconv>

namespace chainfall {
namespace {

constexpr int MaxLevel = 1000000;

std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12a" stops early and is refused, as are empty text, 0
    // and values too big for an int.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > MaxLevel)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<BotLevelRange> ParseBotLevelRange(std::string_view text) {
    const size_t dash = text.find('-');
    // Without a dash, substr takes the whole text. "-5" and "3-" leave one side empty, and "1-2-3"
    // leaves "2-3" as the second number, so all three are refused.
    const std::optional<int> first = Number(text.substr(0, dash));
    const std::optional<int> last = dash == std::string_view::npos ? first : Number(text.substr(dash + 1));
    if (!first || !last || *last < *first) return std::nullopt;
    return BotLevelRange{*first, *last};
}

std::optional<std::vector<BotLevel>> ShippedBotLevels(const BotLevelRange& range,
                                                      const std::filesystem::path& assetsRoot,
                                                      std::string& error) {
    std::vector<BotLevel> levels;
    for (int n = range.first; n <= range.last; ++n) {
        const std::filesystem::path file = assetsRoot / "Levels" / (std::to_string(n) + ".json");
        std::error_code ec;
        // The error_code overload does not throw on a file system error; such a path counts as
        // missing.
        if (!std::filesystem::is_regular_file(file, ec)) {
            error = "there is no level " + std::to_string(n) + " (" + file.string() + ")";
            return std::nullopt;
        }
        levels.push_back({n, std::to_string(n)});
    }
    return levels;
}

}  // namespace chainfall
