/*
 * Checks the level records in the Levels folder through the real asset loader. One test loads each
 * as LevelData and tests its numbering, moves, star scores, colours, goals and floors, with a
 * helper that recounts the goals from the layout. The other reads the same paths as raw JSON and
 * looks for repeats. No board is built or played, so winnable here means that the record agrees
 * with itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "board/level_data.h"
#include "platform/assets/asset_loader.h"
#include "platform/services_test_support.h"

// The levels that ship must load, and must be winnable as authored: goal amounts that match the
// layout, goal kinds that can appear, floors that will actually be built.
namespace chainfall {
namespace {

bool IsColourCell(TileType type) {
    return type == TileType::Color || type == TileType::RandomColor || type == TileType::Random;
}

void ExpectGoalsFitTheLayout(const LevelData& level) {
    // InitGoal runs on a copy, so the amounts in the loaded level stay as read and can be
    // compared. Pairing by index relies on the recount keeping the number and order of the goals.
    LevelData recounted = level;
    recounted.InitGoal();
    for (std::size_t i = 0; i < level.Goals.size(); ++i) {
        const LevelGoalData& goal = level.Goals[i];
        // Tested apart from the recount, because an amount of 0 would agree with a recount of 0.
        EXPECT_GT(goal.Amount, 0) << "goal " << i;
        EXPECT_EQ(goal.Amount, recounted.Goals[i].Amount) << "goal " << i << " does not match the layout";
        if (goal.Type == GoalType::CollectTiles) {
            const auto& colors = level.AvailableColors;
            EXPECT_NE(std::find(colors.begin(), colors.end(), goal.ColorTileType), colors.end())
                << "goal " << i << " collects a colour that is never refilled";
        }
        if (goal.Type == GoalType::CollectCollectibles) {
            // Collectibles are never refilled: the board holds every one the goal needs.
            const auto onBoard =
                std::count_if(level.Tiles.begin(), level.Tiles.end(), [&](const LevelTileData& t) {
                    return t.TileType == TileType::Collectible && t.CollectibleType == goal.CollectibleType;
                });
            EXPECT_EQ(goal.Amount, onBoard) << "goal " << i;
        }
    }
}

TEST(ShippedLevelsTest, EveryLevelLoadsAndIsWinnableAsAuthored) {
    platform::testing::LoggedErrors errors;
    platform::AssetLoader assets(platform::AssetLoader::DefaultRoot(nullptr));
    const std::vector<std::string> paths = assets.ListFolder("Levels");
    // Without a lower bound, an empty folder would skip the loop and pass.
    ASSERT_GE(paths.size(), 5u);

    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        std::shared_ptr<LevelData> level = assets.Load<LevelData>(paths[i]);
        ASSERT_NE(level, nullptr);
        // Expects the list in numeric order: paths[1] is level 2 and paths[9] level 10. In text
        // order 10 would come before 2 and fail here.
        EXPECT_EQ(level->Number(), int(i + 1)) << "levels are numbered 1, 2, ... without gaps";
        EXPECT_GT(level->Moves, 0);
        EXPECT_GT(level->Star1Score, 0);
        EXPECT_LT(level->Star1Score, level->Star2Score);
        EXPECT_LT(level->Star2Score, level->Star3Score);
        EXPECT_GE(level->AvailableColors.size(), 3u);
        EXPECT_FALSE(level->Goals.empty());
        ExpectGoalsFitTheLayout(*level);
        for (std::size_t c = 0; c < level->Tiles.size(); ++c) {
            const LevelTileData& cell = level->Tiles[c];
            if (cell.SlotType != SlotType::Normal) {
                EXPECT_TRUE(IsColourCell(cell.TileType))
                    << "Tiles[" << c << "]: a floor is only built under a tile";
            }
        }
    }
    EXPECT_TRUE(errors.Lines.empty());
}

// Six maps of 100, and every level its own: no record repeats another one.
TEST(ShippedLevelsTest, SixMapsOfDistinctLevels) {
    platform::AssetLoader assets(platform::AssetLoader::DefaultRoot(nullptr));
    const std::vector<std::string> paths = assets.ListFolder("Levels");
    EXPECT_EQ(paths.size(), 600u);
    std::map<std::string, std::string> seen;  // the record, written out again -> its path
    for (const std::string& path : paths) {
        const nlohmann::json* doc = assets.LoadJson(path);
        ASSERT_NE(doc, nullptr) << path;
        // emplace keeps an entry that is already there, so on a repeat first points to the earlier
        // path. dump writes object keys sorted, so spacing and key order in the file make no
        // difference.
        const auto [first, added] = seen.emplace(doc->dump(), path);
        EXPECT_TRUE(added) << path << " is the same record as " << first->second;
    }
}

}  // namespace
}  // namespace chainfall
