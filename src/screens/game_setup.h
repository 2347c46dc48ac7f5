#pragma once

namespace chainfall::platform {
class Runtime;
}

namespace chainfall {

// Everything the game adds to a fresh runtime, once: the board systems, the popup templates,
// the four scenes and the managers that survive scene changes. Hand the engine its ads and store
// first: the purchase handler takes the store when it is made.
void SetUpGame(platform::Runtime& runtime);

}  // namespace chainfall
