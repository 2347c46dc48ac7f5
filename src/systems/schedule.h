#pragma once

namespace chainfall::platform {
class World;
}

namespace chainfall {

// Adds every board system to the world, once per run, in the fixed order of the two passes.
// Each system's display name is its type name.
void AddBoardSystems(platform::World& world);

}  // namespace chainfall
