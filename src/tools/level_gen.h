#pragma once

#include <cstdint>

#include "board/level_data.h"

namespace chainfall {

// Drafts level `number` from its place in the game: the map it is on decides which obstacles and
// board shapes it draws from, its place in its block of ten how much slack its moves get. The same
// number and variant always give the same record; another variant gives another draft of that
// level. Drafts are meant to be measured with the bot and tuned (`level-tune`) before they ship.
LevelData GenerateLevel(int number, uint32_t variant = 0);

}  // namespace chainfall
