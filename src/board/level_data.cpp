/*
 * Builds a LevelData from its JSON record and derives values from it, such as the level number and
 * the goal amounts that the layout fixes. FromJson reads the sides first, because the cell count
 * is checked against them, then the colours, because both cells and goals are checked against the
 * colour list. Tiles and goals are read one at a time and checked at once, so an error carries the
 * index of the entry. Goal amounts stay as written in the record until InitGoal is called.
 */
#include "board/level_data.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>

#include "board/file_utils.h"
#include "platform/assets/json_fields.h"

// Reading checks everything play would otherwise trip over later: the cell count, every name,
// random cells that have no colour to draw from, and goals that could never be completed.
namespace chainfall {
namespace {

using nlohmann::json;

const json& ReadList(const json& object, const char* field, const std::string& file) {
    static const json empty = json::array();
    const json* value = FileUtils::FindMember(object, field);
    return value ? platform::AsArray(*value, file, field) : empty;
}

// Moves, scores and amounts: absent is 0, negative is an authoring mistake.
int32_t ReadCount(const json& object, const char* field, const std::string& file, std::string_view where) {
    const json* value = FileUtils::FindMember(object, field);
    if (!value) return 0;
    const std::string name = FileUtils::Member(where, field);
    const int32_t count = platform::AsInt(*value, file, name);
    if (count < 0)
        platform::ThrowFieldError(file, name, "must not be negative, got " + std::to_string(count));
    return count;
}

// An absent side is read as 0 and fails the lower limit, which makes Width and Height mandatory.
int32_t ReadSide(const json& doc, const char* field, const std::string& file) {
    const int32_t side = platform::ReadInt(doc, field, file, 0);
    if (side < 1 || side > LevelData::MaxSide) {
        // The reason is added only for a side that is too large; for 0 or a negative side the
        // range speaks for itself.
        const char* why =
            side > LevelData::MaxSide ? " (a larger board would not fit the screen legibly)" : "";
        platform::ThrowFieldError(
            file, field,
            "must be 1 to " + std::to_string(LevelData::MaxSide) + ", got " + std::to_string(side) + why);
    }
    return side;
}

// Reads all six fields whatever the cell's TileType, and each absent one takes its enumerator with
// value 0. A plain colour cell thus also carries BlockerType::Block, so look at TileType before
// trusting the other fields.
LevelTileData ReadTile(const json& value, const std::string& file, const std::string& where) {
    const json& cell = FileUtils::AsObject(value, file, where);
    LevelTileData tile;
    tile.TileType = FileUtils::ReadEnum<TileType>(cell, "TileType", file, where);
    tile.ColorTileType = FileUtils::ReadEnum<ColorTileType>(cell, "ColorTileType", file, where);
    tile.RandomColorTileType =
        FileUtils::ReadEnum<RandomColorTileType>(cell, "RandomColorTileType", file, where);
    tile.BlockerType = FileUtils::ReadEnum<BlockerType>(cell, "BlockerType", file, where);
    tile.CollectibleType = FileUtils::ReadEnum<CollectibleType>(cell, "CollectibleType", file, where);
    tile.SlotType = FileUtils::ReadEnum<SlotType>(cell, "SlotType", file, where);
    return tile;
}

// Fields that do not belong to the goal's Type are read too and must hold valid names if present.
// CheckGoal then looks only at those that matter for the Type.
LevelGoalData ReadGoal(const json& value, const std::string& file, const std::string& where) {
    const json& entry = FileUtils::AsObject(value, file, where);
    LevelGoalData goal;
    goal.Type = FileUtils::ReadEnum<GoalType>(entry, "Type", file, where);
    goal.ColorTileType = FileUtils::ReadEnum<ColorTileType>(entry, "ColorTileType", file, where);
    goal.RandomColorTileType =
        FileUtils::ReadEnum<RandomColorTileType>(entry, "RandomColorTileType", file, where);
    goal.SlotType = FileUtils::ReadEnum<SlotType>(entry, "SlotType", file, where);
    goal.BlockerType = FileUtils::ReadEnum<BlockerType>(entry, "BlockerType", file, where);
    goal.CollectibleType = FileUtils::ReadEnum<CollectibleType>(entry, "CollectibleType", file, where);
    goal.Amount = ReadCount(entry, "Amount", file, where);
    return goal;
}

void ReadTiles(const json& doc, const std::string& file, LevelData& level) {
    const json& cells = ReadList(doc, "Tiles", file);
    // ReadSide has already limited both sides, so the product is small and positive. A board of 7
    // by 9 needs exactly 63 entries; holes and empty cells must be listed too.
    const std::size_t expected = std::size_t(level.Width) * std::size_t(level.Height);
    if (cells.size() != expected) {
        throw platform::AssetError(file + ": Tiles has " + std::to_string(cells.size()) +
                                   " cells, Width*Height is " + std::to_string(expected));
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::string where = platform::Indexed("Tiles", i);
        level.Tiles.push_back(ReadTile(cells[i], file, where));
        const TileType type = level.Tiles.back().TileType;
        // A RandomColor index beyond the list wraps round it, so only an empty list is wrong.
        if ((type == TileType::RandomColor || type == TileType::Random) && level.AvailableColors.empty()) {
            platform::ThrowFieldError(file, where,
                                      std::string(ToString(type)) + " cell with no AvailableColors");
        }
        // Block only ever pins a tile in place; a cell cannot hold one as its blocker.
        if (type == TileType::Blocker && level.Tiles.back().BlockerType == BlockerType::Block) {
            platform::ThrowFieldError(file, where + ".BlockerType", "Block is not a blocker a cell can hold");
        }
    }
}

void CheckGoal(const LevelGoalData& goal, const LevelData& level, const std::string& file,
               const std::string& where) {
    // Normal is also what an omitted SlotType becomes, so a slot goal that names no slot is
    // refused here. The blocker test below works the same way with Block.
    if (goal.Type == GoalType::CollectSlots && goal.SlotType == SlotType::Normal) {
        platform::ThrowFieldError(file, where, "CollectSlots goal for Normal floor can never be completed");
    }
    if (goal.Type == GoalType::CollectBlockers && goal.BlockerType == BlockerType::Block) {
        platform::ThrowFieldError(file, where, "CollectBlockers goal for Block can never be completed");
    }
    // Goal displays take the drawn colour at exactly this position: there is no wrapping here.
    const auto position = std::size_t(goal.RandomColorTileType);
    // RandomColor3 is position 2 and needs at least three colours; with two, 2 >= 2 holds and the
    // goal is refused.
    if (goal.Type == GoalType::CollectRandomTiles && position >= level.AvailableColors.size()) {
        platform::ThrowFieldError(
            file, where,
            "CollectRandomTiles goal names " + std::string(ToString(goal.RandomColorTileType)) +
                " but AvailableColors has " + std::to_string(level.AvailableColors.size()) + " colours");
    }
}

// Needs AvailableColors to be filled, or each CollectRandomTiles goal would be refused. A record
// without goals is accepted.
void ReadGoals(const json& doc, const std::string& file, LevelData& level) {
    const json& goals = ReadList(doc, "Goals", file);
    for (std::size_t i = 0; i < goals.size(); ++i) {
        const std::string where = platform::Indexed("Goals", i);
        level.Goals.push_back(ReadGoal(goals[i], file, where));
        CheckGoal(level.Goals.back(), level, file, where);
    }
}

// Order and duplicates are kept, because random cells and goals refer to a colour by its position
// in this list.
void ReadColors(const json& doc, const std::string& file, LevelData& level) {
    const json& colors = ReadList(doc, "AvailableColors", file);
    for (std::size_t i = 0; i < colors.size(); ++i) {
        level.AvailableColors.push_back(
            FileUtils::AsEnum<ColorTileType>(colors[i], file, platform::Indexed("AvailableColors", i)));
    }
}

// "Levels/12.json" and "Levels/12" both name the record "12".
std::string RecordName(const std::string& path) {
    constexpr std::string_view extension = ".json";
    // Without a '/' find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is taken
    // as the name.
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (name.ends_with(extension)) name.resize(name.size() - extension.size());
    return name;
}

// The member pointer picks which field to compare, so slots and blockers share one loop. A tile
// adds at most 1, however many kinds are listed.
template <class Kind>
int32_t CountCells(const std::vector<LevelTileData>& tiles, Kind LevelTileData::*field,
                   std::initializer_list<Kind> kinds) {
    return int32_t(std::count_if(tiles.begin(), tiles.end(), [&](const LevelTileData& tile) {
        return std::find(kinds.begin(), kinds.end(), tile.*field) != kinds.end();
    }));
}

// The amount a goal should have for this layout, or nothing for goals the layout does not fix.
std::optional<int32_t> LayoutAmount(const LevelGoalData& goal, const std::vector<LevelTileData>& tiles) {
    constexpr auto slot = &LevelTileData::SlotType;
    constexpr auto blocker = &LevelTileData::BlockerType;
    if (goal.Type == GoalType::CollectSlots) {
        switch (goal.SlotType) {
            case SlotType::Ice:
                // Counts cells, not layers: a layout with one Ice, two Ice2 and one Ice3 gives 4.
                return CountCells(tiles, slot, {SlotType::Ice, SlotType::Ice2, SlotType::Ice3});
            case SlotType::Jelly:
            case SlotType::Vines:
            case SlotType::Cage:
                // Only the exact kind counts here, so a Jelly2 cell adds nothing to a Jelly goal.
                return CountCells(tiles, slot, {goal.SlotType});
            default:
                // No value is different from 0: InitGoal then leaves the amount from the record in
                // place.
                return std::nullopt;
        }
    }
    if (goal.Type == GoalType::CollectBlockers) {
        switch (goal.BlockerType) {
            case BlockerType::Stone:
                // Layered stone counts once per cell, as ice does: a Stone3 adds 1. Wood follows
                // the same rule.
                return CountCells(tiles, blocker,
                                  {BlockerType::Stone, BlockerType::Stone2, BlockerType::Stone3});
            case BlockerType::Wood:
                return CountCells(tiles, blocker,
                                  {BlockerType::Wood, BlockerType::Wood2, BlockerType::Wood3});
            default:
                return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

// The whole name must be a number: "12" gives 12, while "12b", an empty name and a number too
// large for int32 give 0. A result of 0 can therefore also mean that the level has no number.
int32_t LevelData::Number() const {
    int32_t number = 0;
    const char* end = Name.data() + Name.size();
    auto [stop, error] = std::from_chars(Name.data(), end, number);
    return error == std::errc() && stop == end ? number : 0;
}

// Appends without clearing first, so it belongs on a level whose colour list is still empty; a
// second call would leave twelve entries. FromJson does not call it.
void LevelData::Initialize() {
    for (int color = 0; color < kNumColors; ++color) AvailableColors.push_back(ColorTileType(color));
}

// Replaces the authored Amount wherever LayoutAmount gives a value, even 0 when no cell matches.
// Tiles must be in place before the call. Score, colour and collectible goals keep their amounts.
void LevelData::InitGoal() {
    for (LevelGoalData& goal : Goals) {
        if (auto amount = LayoutAmount(goal, Tiles)) goal.Amount = *amount;
    }
}

// A failed check throws, so a partly read level is never returned. `path` serves both as the name
// shown in errors and as the source of Name.
LevelData LevelData::FromJson(const nlohmann::json& source, const std::string& path) {
    const nlohmann::json& doc = FileUtils::AsObject(source, path, "(document)");
    LevelData level;
    level.Name = RecordName(path);
    level.Width = ReadSide(doc, "Width", path);
    level.Height = ReadSide(doc, "Height", path);
    // Zero moves are accepted at this point; FileUtils::PlayProblem refuses such a level when it
    // is loaded for play.
    level.Moves = ReadCount(doc, "Moves", path, "");
    level.Star1Score = ReadCount(doc, "Star1Score", path, "");
    level.Star2Score = ReadCount(doc, "Star2Score", path, "");
    level.Star3Score = ReadCount(doc, "Star3Score", path, "");
    level.IsCrusherAvailable = platform::ReadBool(doc, "IsCrusherAvailable", path, false);
    level.IsBombAvailable = platform::ReadBool(doc, "IsBombAvailable", path, false);
    level.IsSwapAvailable = platform::ReadBool(doc, "IsSwapAvailable", path, false);
    level.IsColorBombAvailable = platform::ReadBool(doc, "IsColorBombAvailable", path, false);
    // The one flag here that is on when absent; a record has to write false to turn it off.
    level.EndGameAward = platform::ReadBool(doc, "EndGameAward", path, true);
    level.IsArrowDown = platform::ReadBool(doc, "IsArrowDown", path, false);
    // Colours must come before tiles and goals: with an empty list, ReadTiles refuses each
    // RandomColor or Random cell and CheckGoal refuses each random colour goal.
    ReadColors(doc, path, level);
    ReadTiles(doc, path, level);
    ReadGoals(doc, path, level);
    return level;
}

}  // namespace chainfall
