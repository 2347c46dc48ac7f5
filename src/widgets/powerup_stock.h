#pragma once

#include "board/board_enums.h"

namespace chainfall {

// The player's stock of each powerup ("num_boosters_{type}"), shared by every level. Each change
// is one transaction. Arming takes a unit at once and notes it as armed in the same
// transaction; using the tool clears the note, giving it back returns the unit with it. A game
// closed while a tool was armed therefore finds the note at its next start, and Recover() gives
// the unit back: no unit is lost to a tool that was never applied.
class PowerupStock {
public:
    static constexpr const char* ArmedKey = "armed_powerup";  // PowerupType + 1; absent: none

    static int Get(PowerupType type);
    // Takes one unit for arming; false (and nothing written) when there is none.
    static bool TakeForArming(PowerupType type);
    static void GiveBack(PowerupType type);
    static void MarkUsed();
    // Adds `amount` and returns the new stock.
    static int Add(PowerupType type, int amount);
    // Gives back the unit of a tool left armed by a game that closed.
    static void Recover();
};

}  // namespace chainfall
