#pragma once

#include <string>
#include <vector>

#include "board/level_session.h"
#include "platform/ecs/entity.h"
#include "platform/ecs/system_base.h"
#include "platform/tween/tween.h"

namespace chainfall::platform {
class GameObject;
}

namespace chainfall {

struct BoardCells;
class LevelSession;

// Shows a settle and closes it. Once gravity and refill are done, every visual whose entity was
// tagged as moved falls to its new cell, all in the same time; 0.35 s after a batch starts, the
// end-of-settle step fires the next waiting booster, spreads jelly once per move, judges the
// level, asks for a possible-move check and gives the board input back.
class AnimateGravitySystem final : public platform::SystemBase {
public:
    static inline const std::string Falling{"Falling"};  // animator trigger on landing
    static constexpr float SettleDelay = 0.35f;          // from the start of a batch to its end of settle

    void OnGravityCompleted();
    // True while a fall is running or an end of settle is due.
    bool IsSettling() const;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    using Fall = SettleState::Fall;

    // Starts the falls of every tagged visual; false when there was none.
    bool AnimateFalls();
    void ReserveForBoard();
    void StartFall(platform::Entity e, platform::GameObject& visual);
    void OnFallCompleted(platform::GameObject& visual);
    bool DestroyCheckGravityTags();
    void ScheduleGravityCompleted();

    // The steps of the end of settle, in order.
    void ResolveNextBooster(LevelSession& session);
    void SpreadJelly(LevelSession& session);
    void ClearStaleFiringRequests();
    void RequestPossibleMoveCheck(LevelSession& session);
    void UnlockInput(LevelSession& session);

    BoardCells* Board();
    LevelSession* Session();

    std::vector<platform::Entity> scratch;
};

}  // namespace chainfall
