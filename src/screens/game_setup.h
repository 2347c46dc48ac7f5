#pragma once

namespace chainfall::platform {
class Runtime;
}

namespace chainfall {

// Everything the game adds to a fresh runtime, once: the board systems, the popup templates,
// the four scenes and the managers that survive scene changes.
void SetUpGame(platform::Runtime& runtime);

}  // namespace chainfall
