#pragma once

#include <vector>

#include "board/board_data.h"
#include "platform/ecs/entity.h"
#include "platform/ecs/system_base.h"
#include "platform/tween/tween.h"
#include "systems/booster_blast.h"

namespace chainfall {

struct BoardCells;
class ObjectPool;
class ParticlePools;
class LevelSession;
struct TurnState;

// Fires armed boosters, one per settle. A firing request fires the first armed booster: its
// lines' effects show at once, its cells are hit 0.2 s later, and 0.5 s after the firing the
// board is asked to settle. A booster caught in the blast is not destroyed: the first one met is
// armed the next frame and fires after the blast's fall, the others go to the front of the
// waiting line. Nothing fires while gravity or refill is still to run or the last blast's
// gravity request is still due, so blasts never overlap.
class BoosterResolutionSystem final : public platform::SystemBase {
public:
    // Enables the system and forgets whatever a previous attempt left in flight. Effects come
    // from the session's effect pools (none: no effects, no cells).
    void Initialize();

    // Fires one booster: shows each of its lines and gathers their cells for the hit.
    void ResolveBooster(platform::Entity entity, BoosterData boosterData);

    // The cells of the blast last fired, in hit order.
    const std::vector<int>& BlastCells() const { return indexes; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void ArmSelectedBooster();
    void CountDownToGravity();
    void FireNextBooster();
    void ResolveLine(platform::Entity entity, BlastLine line);
    void Hit();
    // Takes the booster standing in a hit cell out of the hit (true) when it is to fire later.
    bool HandOn(platform::Entity e, TurnState& turn);

    BoardCells* Board();
    LevelSession* Session();
    ParticlePools* Particles();
    ObjectPool* BoosterPool();

    std::vector<int> indexes;
    std::vector<int> toDestroy;
    std::vector<platform::Entity> scratch;
    bool chainingBoosters = false;
    platform::Entity selectedBooster;
    float gravityAccTime = 0;
    platform::Sequence hitSequence;
};

}  // namespace chainfall
