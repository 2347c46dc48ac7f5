#pragma once

#include <string>
#include <vector>

#include "board/board_enums.h"

namespace chainfall::platform {
class Preferences;
}

namespace chainfall {

// The attempt's draw of colours for random tiles, shared through the preferences store by the
// start popup (which draws it), the tile pools and the goals popup (which deletes it once read).
class ColorDraw {
public:
    static constexpr const char* CountKey = "num_available_colors";
    // "available_colors_{0}" for a position of the draw.
    static std::string ColorKey(int position);

    static bool IsStored(const platform::Preferences& prefs);
    // A shuffled copy of `colors` (engine random).
    static std::vector<ColorTileType> Shuffled(std::vector<ColorTileType> colors);
    // Replaces any stored draw with `draw`, in order.
    static void Store(platform::Preferences& prefs, const std::vector<ColorTileType>& draw);
    // The stored draw in order; empty when none is stored.
    static std::vector<ColorTileType> Read(const platform::Preferences& prefs);
    // Reads the stored draw and deletes it (the count key and every colour key read).
    static std::vector<ColorTileType> Take(platform::Preferences& prefs);

private:
    static int StoredCount(const platform::Preferences& prefs);
};

}  // namespace chainfall
