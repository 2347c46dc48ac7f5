#pragma once

namespace chainfall {

struct GameConfiguration;

// The authored configuration ("Config/GameConfiguration"), kept by the asset loader for the run.
// Without a loader or a readable record, a new record (every number 0) stands in.
const GameConfiguration& AuthoredGameConfiguration();

}  // namespace chainfall
