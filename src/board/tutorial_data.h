#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "board/level_data.h"

namespace chainfall {

// The swipe a tutorial level demonstrates, found by the level's number at "Tutorials/<n>".
struct TutorialData {
    std::vector<int32_t> IdxList;  // cells of the chain, in the order the hand visits them
    std::string Hand;              // the template copied onto the board as the hand

    static std::string PathOf(int level) { return "Tutorials/" + std::to_string(level); }

    // Validates while reading: throws platform::AssetError naming the file and the field.
    static TutorialData FromJson(const nlohmann::json& json, const std::string& file);

    // Throws platform::AssetError unless every listed cell lies on the level's board and holds
    // an authored colour tile (a random one is drawn anew each play) and consecutive cells are
    // neighbours of one colour: a chain the player could link on the first board.
    void CheckFits(const LevelData& level, const std::string& file) const;

    // The record of a tutorial level, checked against the level's record; null, with the
    // message logged or left in `error`, when either is missing or they do not fit.
    static std::shared_ptr<const TutorialData> Load(int level, std::string* error = nullptr);
};

}  // namespace chainfall
