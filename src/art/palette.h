#pragma once

#include <array>

#include "platform/render/color.h"

namespace chainfall {

// The game's colours in one place. The six tile colours differ in lightness as well as hue
// (yellow and green light, red and pink middle, blue and purple dark), and each tile has its
// own shape too, so no player has to rely on hue alone.
struct Palette {
    using Color = platform::Color;

    // Indexed by ColorTileType: red circle, blue rounded square, green triangle, yellow diamond,
    // purple star, pink heart.
    static constexpr std::array<Color, 6> Tiles = {
        Color::Rgb(0xF2433B), Color::Rgb(0x2F7BF5), Color::Rgb(0x34C25A),
        Color::Rgb(0xFFC927), Color::Rgb(0x9152EE), Color::Rgb(0xFF5CA8),
    };

    static constexpr Color Ink = Color::Rgb(0x3B2A4F);  // outlines, dark text
    static constexpr Color TextLight = Color::Rgb(0xFFFFFF);
    static constexpr Color TextDark = Color::Rgb(0x4A3760);

    static constexpr Color SkyTop = Color::Rgb(0x63C9F5);
    static constexpr Color SkyBottom = Color::Rgb(0x8E7CF7);
    static constexpr Color CellLight = Color::Rgb(0xEEF4FF, 0.94f);
    static constexpr Color CellDark = Color::Rgb(0xD6E2F8, 0.94f);

    static constexpr Color Panel = Color::Rgb(0xFFF7E8);
    static constexpr Color PanelBorder = Color::Rgb(0xE9A653);
    static constexpr Color Button = Color::Rgb(0x46C764);
    static constexpr Color ButtonLip = Color::Rgb(0x2A9448);
    static constexpr Color BarBack = Color::Rgb(0x3B2A4F, 0.35f);
    static constexpr Color BarFill = Color::Rgb(0x7EDB4F);
    static constexpr Color Gold = Color::Rgb(0xFFD23F);
    static constexpr Color GoldDark = Color::Rgb(0xE09412);
    static constexpr Color StarOff = Color::Rgb(0xB9B2CC);
    static constexpr Color Tick = Color::Rgb(0x3CC25E);

    static constexpr Color Ice = Color::Rgb(0xBDEBFF);
    static constexpr Color Jelly = Color::Rgb(0xFF7FC4);
    static constexpr Color Vine = Color::Rgb(0x3FA34D);
    static constexpr Color Leaf = Color::Rgb(0x79D35A);
    static constexpr Color Metal = Color::Rgb(0x9AA6B8);
    static constexpr Color Stone = Color::Rgb(0x9B98A6);
    static constexpr Color Wood = Color::Rgb(0xC9854A);
    static constexpr Color Jam = Color::Rgb(0xD8263F);
};

}  // namespace chainfall
