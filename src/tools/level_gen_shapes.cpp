#include "tools/level_gen_shapes.h"

#include <algorithm>

#include "tools/level_gen_board.h"

namespace chainfall {
namespace {

bool InOutline(int shape, int x, int y, int width, int height) {
    const int cx = std::min(x, width - 1 - x);  // columns from the nearer side
    const int midY = height / 2;
    switch (shape) {
        case 0:  // top corners cut
            return cx + y < 2;
        case 1:  // all four corners cut
            return cx + std::min(y, height - 1 - y) < 2;
        case 2:  // a notch in the top middle
            return y < 2 && width - 2 * cx <= 3;
        case 3:  // a hole in the middle
            return y >= midY - 1 && y <= midY && width - 2 * cx <= 2 + width % 2;
        case 4:  // two pillars
            return cx == 1 && y >= midY - 1 && y <= midY + 1;
        default:  // a waist
            return cx == 0 && y >= midY - 1 && y <= midY;
    }
}

}  // namespace

void CutShape(GenBoard& board, GenRandom& random) {
    const int shape = random.Below(6);
    for (int y = 0; y < board.Height; ++y)
        for (int x = 0; x < board.Width; ++x)
            if (InOutline(shape, x, y, board.Width, board.Height)) board.At(x, y).TileType = TileType::Hole;
}

}  // namespace chainfall
