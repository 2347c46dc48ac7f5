#pragma once

#include <string>
#include <vector>

namespace chainfall::platform {
class EntityManager;
}  // namespace chainfall::platform

namespace chainfall {

class LevelSession;

// What must hold of a board in every frame of play, and of a board at rest. Each check returns
// the faults it found, one sentence each, empty when the board is sound.
class SoakChecks {
public:
    // Every frame: each cell holds at most one object and no object sits in two cells; every
    // object in a cell knows that cell and has a visual; no goal and no moves count is below zero;
    // the score never falls.
    std::vector<std::string> Frame(const LevelSession& session, platform::EntityManager& entities);
    // Once a turn has ended: also, no cell the refill can reach is left empty.
    std::vector<std::string> AtRest(const LevelSession& session, platform::EntityManager& entities);

private:
    int lastScore = 0;
};

}  // namespace chainfall
