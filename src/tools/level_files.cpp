/*
 * Decides whether a level given by number or path can be used, and words the refusal when it
 * cannot. ProblemWith takes the raw argument: digits go to Exists and, if that fails, to Missing,
 * which scans the folder through Highest; other text is treated as a path and goes to
 * NotALevelFile. An empty string means no problem.
 */
#include "tools/level_files.h"

#include <algorithm>
#include <cctype>

namespace chainfall {
namespace {

// "12.json" -> 12; -1 for any other name.
int NumberOf(const std::filesystem::path& file) {
    const std::string stem = file.stem().string();
    // The limit of six digits keeps std::stoi within int.
    if (file.extension() != ".json" || stem.empty() || stem.size() > 6 || stem[0] == '0') return -1;
    for (unsigned char c : stem)
        if (!std::isdigit(c)) return -1;
    return std::stoi(stem);
}

}  // namespace

bool LevelFiles::Exists(int level) const {
    std::error_code ec;
    return level > 0 && std::filesystem::is_regular_file(File(level), ec);
}

int LevelFiles::Highest() const {
    int highest = 0;
    std::error_code ec;
    // A folder that cannot be opened gives no entries instead of throwing, and the -1 of a foreign
    // name never beats the starting 0.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec)) highest = std::max(highest, NumberOf(entry.path()));
    return highest;
}

std::string LevelFiles::Missing(int level) const {
    const int highest = Highest();
    std::string text = "there is no level " + std::to_string(level);
    if (highest == 0) return text + " (no level records in " + folder.string() + ")";
    const std::string range =
        highest == 1 ? "only level 1" : "the levels are 1 to " + std::to_string(highest);
    return text + " (" + range + ", in " + folder.string() + ")";
}

std::string LevelFiles::NotALevelFile(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    // Asked first, because a path that does not exist would also fail the regular-file test below
    // and get the wrong message.
    if (!std::filesystem::exists(status)) return path.string() + ": no such file";
    if (std::filesystem::is_directory(status))
        return path.string() + " is a folder; give a level number or a level file";
    if (!std::filesystem::is_regular_file(status)) return path.string() + " is not a regular file";
    return {};
}

bool LevelFiles::IsNumber(const std::string& text) {
    // Eight digits at most, so 99999999 is the largest value and std::stoi in ProblemWith cannot
    // overflow. "0" counts as a number and is then refused by Exists.
    return !text.empty() && text.size() < 9 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::string LevelFiles::ProblemWith(const std::string& level) const {
    if (IsNumber(level))
        return Exists(std::stoi(level)) ? std::string()
                                        : "--level " + level + ": " + Missing(std::stoi(level));
    const std::string problem = NotALevelFile(level);
    return problem.empty() ? problem : "--level " + problem;
}

}  // namespace chainfall
