#include "pools/color_draw.h"

#include "platform/prefs/preferences.h"
#include "pools/list_shuffle.h"

namespace chainfall {

std::string ColorDraw::ColorKey(int position) {
    return "available_colors_" + std::to_string(position);
}

bool ColorDraw::IsStored(const platform::Preferences& prefs) {
    return prefs.HasKey(CountKey);
}

std::vector<ColorTileType> ColorDraw::Shuffled(std::vector<ColorTileType> colors) {
    ListShuffle::Shuffle(colors);
    return colors;
}

void ColorDraw::Store(platform::Preferences& prefs, const std::vector<ColorTileType>& draw) {
    prefs.SetInt(CountKey, int(draw.size()));
    for (size_t i = 0; i < draw.size(); ++i) prefs.SetInt(ColorKey(int(i)), int(draw[i]));
}

int ColorDraw::StoredCount(const platform::Preferences& prefs) {
    // A draw never has more entries than this: a larger count is a damaged store, read as no draw.
    constexpr int kMaxStoredCount = 64;
    const int count = prefs.GetInt(CountKey, 0);
    return count >= 0 && count <= kMaxStoredCount ? count : 0;
}

std::vector<ColorTileType> ColorDraw::Read(const platform::Preferences& prefs) {
    std::vector<ColorTileType> draw;
    const int count = StoredCount(prefs);
    for (int i = 0; i < count; ++i) {
        // A value no colour has (a damaged store) is left out rather than handed to the pools.
        const int value = prefs.GetInt(ColorKey(i), 0);
        if (value >= 0 && value < kNumColors) draw.push_back(ColorTileType(value));
    }
    return draw;
}

std::vector<ColorTileType> ColorDraw::Take(platform::Preferences& prefs) {
    std::vector<ColorTileType> draw = Read(prefs);
    const int count = StoredCount(prefs);
    prefs.DeleteKey(CountKey);
    for (int i = 0; i < count; ++i) prefs.DeleteKey(ColorKey(i));
    return draw;
}

}  // namespace chainfall
