#pragma once

#include <filesystem>
#include <string>

namespace chainfall {

// The level records a tool is asked for by number: which exist, and one way to say that one
// does not, so every command words it alike.
class LevelFiles {
public:
    explicit LevelFiles(std::filesystem::path assetsRoot) : folder(std::move(assetsRoot) / "Levels") {}

    std::filesystem::path File(int level) const { return folder / (std::to_string(level) + ".json"); }
    bool Exists(int level) const;
    // The highest number with a record; 0 when there is none.
    int Highest() const;
    // "there is no level 700 (the levels are 1 to 600, in assets/Levels)"
    std::string Missing(int level) const;
    // Why `path`, given where a level file is expected, cannot be one; empty when it can.
    static std::string NotALevelFile(const std::filesystem::path& path);
    // What is wrong with a `--level` argument, a number or a file; empty when it names a record.
    // "--level 700: there is no level 700 (...)", "--level /tmp is a folder; ...".
    std::string ProblemWith(const std::string& level) const;
    static bool IsNumber(const std::string& text);

private:
    std::filesystem::path folder;
};

}  // namespace chainfall
