/*
 * Reads a level's tutorial, a chain of cells and the name of a hand template, and checks it
 * against that level's layout. FromJson checks what the document can show by itself; CheckFits
 * needs the level record as well. Load fetches both through the asset loader, runs CheckFits, and
 * turns a failed check into a null result with a message.
 */
#include "board/tutorial_data.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "board/file_utils.h"
#include "board/grid.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/json_fields.h"
#include "platform/runtime/engine.h"
#include "platform/services/log.h"

namespace chainfall {
namespace {

void RejectUnknownFields(const nlohmann::json& doc, const std::string& file) {
    for (const auto& [name, value] : doc.items())
        if (name != "IdxList" && name != "Hand")
            platform::ThrowFieldError(file, name, "unknown field (expected IdxList and Hand)");
}

std::string CellName(int32_t cell, int width) {
    return "cell " + std::to_string(cell) + " (" + std::to_string(CellColumn(cell, width)) + ", " +
           std::to_string(CellRow(cell, width)) + ")";
}

}  // namespace

TutorialData TutorialData::FromJson(const nlohmann::json& source, const std::string& file) {
    const nlohmann::json& doc = FileUtils::AsObject(source, file, "(document)");
    // Runs before the required fields are read, so a misspelt "Hands" is reported as unknown
    // rather than as a missing Hand.
    RejectUnknownFields(doc, file);
    TutorialData tutorial;
    const nlohmann::json& cells = platform::AsArray(platform::Require(doc, "IdxList", file), file, "IdxList");
    if (cells.empty()) platform::ThrowFieldError(file, "IdxList", "must name at least one cell");
    for (size_t i = 0; i < cells.size(); ++i)
        tutorial.IdxList.push_back(platform::AsInt(cells[i], file, platform::Indexed("IdxList", i)));
    tutorial.Hand = platform::AsString(platform::Require(doc, "Hand", file), file, "Hand");
    if (tutorial.Hand.empty()) platform::ThrowFieldError(file, "Hand", "must name a template");
    return tutorial;
}

void TutorialData::CheckFits(const LevelData& level, const std::string& file) const {
    const int cells = level.Width * level.Height;
    for (size_t i = 0; i < IdxList.size(); ++i) {
        const std::string where = platform::Indexed("IdxList", i);
        const int32_t cell = IdxList[i];
        // Negative cells are ruled out before the cast to size_t. The last test covers a record
        // whose Tiles list is shorter than Width * Height, so the lookup below stays inside the
        // list.
        if (cell < 0 || cell >= cells || size_t(cell) >= level.Tiles.size())
            platform::ThrowFieldError(file, where,
                                      "cell " + std::to_string(cell) + " is off the " +
                                          std::to_string(level.Width) + "x" + std::to_string(level.Height) +
                                          " board of level " + level.Name);
        const LevelTileData& tile = level.Tiles[size_t(cell)];
        if (tile.TileType != TileType::Color)
            platform::ThrowFieldError(file, where,
                                      CellName(cell, level.Width) + " holds no authored colour tile");
        if (i == 0) continue;
        // The previous cell passed the range and tile checks in the last pass, so it can index
        // Tiles without being tested again.
        const int32_t previous = IdxList[i - 1];
        const int dx = std::abs(CellColumn(cell, level.Width) - CellColumn(previous, level.Width));
        const int dy = std::abs(CellRow(cell, level.Width) - CellRow(previous, level.Width));
        // Columns and rows are compared apart because close indexes need not touch: on a board 9
        // wide, cells 8 and 9 are at (8, 0) and (0, 1), so dx is 8 and the step is refused.
        // Diagonal steps, with dx and dy both 1, pass.
        if (cell == previous || dx > 1 || dy > 1)
            platform::ThrowFieldError(
                file, where,
                CellName(cell, level.Width) + " is not a neighbour of " + CellName(previous, level.Width));
        if (tile.ColorTileType != level.Tiles[size_t(previous)].ColorTileType)
            platform::ThrowFieldError(
                file, where,
                CellName(cell, level.Width) + " is not the colour of " + CellName(previous, level.Width));
    }
    // The loop above compares only consecutive cells, so a chain that steps back, such as 3, 4, 3,
    // gets through it. Here each cell is compared with all earlier ones, and the error names the
    // later position, index 2 in that case.
    for (size_t i = 0; i < IdxList.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (IdxList[i] == IdxList[j])
                platform::ThrowFieldError(file, platform::Indexed("IdxList", i),
                                          CellName(IdxList[i], level.Width) + " is already in the chain");
}

std::shared_ptr<const TutorialData> TutorialData::Load(int level, std::string* error) {
    // The loader logs its own failures; the fit is ours to report.
    auto fail = [error](const std::string& message, bool logged) -> std::shared_ptr<const TutorialData> {
        // A caller that passes error gets the message and nothing is logged here; without it, the
        // message is logged unless the loader has already done so.
        if (error) *error = message;
        if (!error && !logged) platform::Log::Error(message);
        return nullptr;
    };
    platform::AssetLoader* assets = platform::Engine::Current().assets;
    const std::string path = PathOf(level);
    if (!assets) return fail(path + ": no asset loader is running", false);
    std::string problem;
    std::shared_ptr<TutorialData> tutorial = assets->Load<TutorialData>(path, &problem);
    if (!tutorial) return fail(problem, true);
    std::shared_ptr<LevelData> record = assets->Load<LevelData>("Levels/" + std::to_string(level), &problem);
    if (!record) return fail(problem, true);
    try {
        // The loader takes the path without its extension; ".json" is added so that the error
        // names the file. Only AssetError becomes a null result; other exceptions reach the
        // caller.
        tutorial->CheckFits(*record, path + ".json");
    } catch (const platform::AssetError& e) {
        return fail(e.what(), false);
    }
    return tutorial;
}

}  // namespace chainfall
