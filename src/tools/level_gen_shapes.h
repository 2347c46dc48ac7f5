#pragma once

namespace chainfall {

class GenRandom;
struct GenBoard;

// Turns cells of a full board into holes in one of a few symmetric outlines: cut corners, a
// notch, a hole in the middle, two pillars, a waist. Tiles fall through the holes.
void CutShape(GenBoard& board, GenRandom& random);

}  // namespace chainfall
