#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "board/board_enums.h"

namespace chainfall {

struct LevelTileData {
    ::chainfall::TileType TileType = ::chainfall::TileType::Color;
    ::chainfall::ColorTileType ColorTileType = ::chainfall::ColorTileType::Color1;
    ::chainfall::RandomColorTileType RandomColorTileType = ::chainfall::RandomColorTileType::RandomColor1;
    ::chainfall::BlockerType BlockerType = ::chainfall::BlockerType::Block;
    ::chainfall::CollectibleType CollectibleType = ::chainfall::CollectibleType::Cake;
    ::chainfall::SlotType SlotType = ::chainfall::SlotType::Normal;
};

struct LevelGoalData {
    GoalType Type = GoalType::CollectTiles;
    ::chainfall::ColorTileType ColorTileType = ::chainfall::ColorTileType::Color1;
    ::chainfall::RandomColorTileType RandomColorTileType = ::chainfall::RandomColorTileType::RandomColor1;
    ::chainfall::SlotType SlotType = ::chainfall::SlotType::Normal;
    ::chainfall::BlockerType BlockerType = ::chainfall::BlockerType::Block;
    ::chainfall::CollectibleType CollectibleType = ::chainfall::CollectibleType::Cake;
    int32_t Amount = 0;

    // "Collect {0} tiles" and friends; "" for an unknown type.
    std::string ToString() const;
};

// An authored level record, found by its number at "Levels/<n>".
struct LevelData {
    // Cells a side may have: the largest board still shows cells big enough to read and touch.
    static constexpr int32_t MaxSide = 15;

    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Moves = 0;
    int32_t Star1Score = 0;
    int32_t Star2Score = 0;
    int32_t Star3Score = 0;
    bool IsCrusherAvailable = false;
    bool IsBombAvailable = false;
    bool IsSwapAvailable = false;
    bool IsColorBombAvailable = false;
    bool EndGameAward = true;
    bool IsArrowDown = false;
    std::vector<LevelTileData> Tiles;
    std::vector<LevelGoalData> Goals;
    std::vector<ColorTileType> AvailableColors;

    std::string Name;  // the record's name: its level number in decimal

    // The record's name as a decimal number.
    int32_t Number() const;
    // Appends every colour, Color1..Color6, to AvailableColors (authoring tools).
    void Initialize();
    // Recomputes Ice/Jelly/Vines/Cage and Stone/Wood goal amounts from the layout (authoring tools).
    void InitGoal();

    // Validates while reading: throws platform::AssetError naming the file, field and index.
    static LevelData FromJson(const nlohmann::json& json, const std::string& path);
};

}  // namespace chainfall
