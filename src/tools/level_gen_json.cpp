/*
 * Turns a level record into JSON text in one pass over a string stream. LevelJsonText writes the
 * scalars, colors, tiles and goals in a fixed order and hands each tile to CellText and each goal
 * to GoalText, which return a complete object on one line. Those two build their string members
 * through Member and Quoted, while numbers and booleans go in without quotes.
 */
#include "tools/level_gen_json.h"

#include <sstream>
#include <string_view>

namespace chainfall {
namespace {

// Nothing is escaped, so the text must hold no quotes, backslashes or control characters.
std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string Member(std::string_view name, std::string_view value) {
    return Quoted(name) + ": " + Quoted(value);
}

const char* Bool(bool value) {
    return value ? "true" : "false";
}

std::string CellText(const LevelTileData& cell) {
    std::string text = "{" + Member("TileType", ToString(cell.TileType));
    // TileType decides which further member is written, so a field left over from another type
    // stays out of the text.
    switch (cell.TileType) {
        case TileType::Color:
            text += ", " + Member("ColorTileType", ToString(cell.ColorTileType));
            break;
        case TileType::RandomColor:
            text += ", " + Member("RandomColorTileType", ToString(cell.RandomColorTileType));
            break;
        case TileType::Blocker:
            text += ", " + Member("BlockerType", ToString(cell.BlockerType));
            break;
        case TileType::Collectible:
            text += ", " + Member("CollectibleType", ToString(cell.CollectibleType));
            break;
        default:
            break;
    }
    // A missing SlotType stands for Normal, so a plain random cell comes out with TileType as its
    // sole member.
    if (cell.SlotType != SlotType::Normal) text += ", " + Member("SlotType", ToString(cell.SlotType));
    return text + "}";
}

std::string GoalText(const LevelGoalData& goal) {
    std::string text = "{" + Member("Type", ToString(goal.Type));
    switch (goal.Type) {
        case GoalType::CollectTiles:
            text += ", " + Member("ColorTileType", ToString(goal.ColorTileType));
            break;
        case GoalType::CollectRandomTiles:
            text += ", " + Member("RandomColorTileType", ToString(goal.RandomColorTileType));
            break;
        case GoalType::CollectSlots:
            text += ", " + Member("SlotType", ToString(goal.SlotType));
            break;
        case GoalType::CollectBlockers:
            text += ", " + Member("BlockerType", ToString(goal.BlockerType));
            break;
        case GoalType::CollectCollectibles:
            text += ", " + Member("CollectibleType", ToString(goal.CollectibleType));
            break;
        default:
            break;
    }
    return text + ", \"Amount\": " + std::to_string(goal.Amount) + "}";
}

}  // namespace

std::string LevelJsonText(const LevelData& level) {
    std::ostringstream out;
    out << "{\n";
    out << "  \"Width\": " << level.Width << ", \"Height\": " << level.Height
        << ", \"Moves\": " << level.Moves << ",\n";
    out << "  \"Star1Score\": " << level.Star1Score << ", \"Star2Score\": " << level.Star2Score
        << ", \"Star3Score\": " << level.Star3Score << ",\n";
    out << "  \"IsCrusherAvailable\": " << Bool(level.IsCrusherAvailable)
        << ", \"IsBombAvailable\": " << Bool(level.IsBombAvailable) << ",\n";
    out << "  \"IsSwapAvailable\": " << Bool(level.IsSwapAvailable)
        << ", \"IsColorBombAvailable\": " << Bool(level.IsColorBombAvailable) << ",\n";
    out << "  \"EndGameAward\": " << Bool(level.EndGameAward)
        << ", \"IsArrowDown\": " << Bool(level.IsArrowDown) << ",\n";
    out << "  \"AvailableColors\": [";
    // The separator goes before each entry but the first, so an empty list gives [].
    for (size_t i = 0; i < level.AvailableColors.size(); ++i)
        out << (i ? ", " : "") << Quoted(ToString(level.AvailableColors[i]));
    out << "],\n  \"Tiles\": [\n";
    for (int y = 0; y < level.Height; ++y) {
        out << "    ";
        // Cells are stored row by row: at Width 9, x 2 and y 1 read index 11. Tiles must hold at
        // least Width * Height entries.
        for (int x = 0; x < level.Width; ++x)
            out << (x ? ", " : "") << CellText(level.Tiles[size_t(x + y * level.Width)]);
        // JSON allows no comma after the last element, so the last row ends with a bare line
        // break.
        out << (y + 1 < level.Height ? ",\n" : "\n");
    }
    out << "  ],\n  \"Goals\": [\n";
    for (size_t i = 0; i < level.Goals.size(); ++i)
        out << "    " << GoalText(level.Goals[i]) << (i + 1 < level.Goals.size() ? ",\n" : "\n");
    out << "  ]\n}\n";
    return out.str();
}

}  // namespace chainfall
