#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/level_data.h"

namespace chainfall {

class GameArt;

// What `chainfall check-levels` found in one folder of level records.
struct LevelCheckReport {
    int levels = 0;                  // level files read
    int failing = 0;                 // of them (or missing numbers) with at least one problem
    std::vector<std::string> lines;  // one per problem: "Levels/37.json: goal 2 counts ..."
};

// Checks every level record of a folder: it loads, the numbers run 1 ... count, every goal has a
// picture and can be met on that board, and the first board the game builds has a move.
class LevelChecker {
public:
    // assetsRoot: the game's assets (art, tutorials) the levels are started with.
    explicit LevelChecker(std::filesystem::path assetsRoot);
    ~LevelChecker();

    // `folder` must be a readable directory (the caller reports it otherwise).
    LevelCheckReport CheckFolder(const std::filesystem::path& folder) const;

    // The seed of the level start whose first board is searched for a move.
    static constexpr unsigned kStartSeed = 1;

private:
    // Starts the level as the game does; picture and first-move problems of the running level.
    std::vector<std::string> PlayProblems(const std::filesystem::path& file, const LevelData& level) const;

    std::filesystem::path assetsRoot;
    std::unique_ptr<GameArt> art;  // the game's pictures, painted once for every level
};

}  // namespace chainfall
