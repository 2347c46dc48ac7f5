#pragma once

#include <vector>

#include "board/level_goals.h"
#include "board/level_session.h"
#include "platform/ecs/system_base.h"
#include "platform/ecs/world.h"

namespace chainfall {

// What the goal trackers share: each sleeps until the level starts, then consumes every event of
// its kind, counting it in the level session's goals; each count is announced to the session's
// watchers (the goals widget flies an icon for it).
template <class Event>
class GoalTrackingSystem : public platform::SystemBase {
public:
    void Initialize() { Enabled = true; }

protected:
    void OnCreate() override {
        RequireAnyForUpdate<Event>();
        Enabled = false;
        counts.reserve(8);
    }

    void OnUpdate() override {
        auto& entities = Entities();
        LevelSession* session = LevelSession::Of(GetWorld());
        for (platform::Entity e : entities.With<Event>()) {
            if (session) Count(*session, entities.GetComponentData<Event>(e));
            CommandBuffer().DestroyEntity(e);
        }
    }

    void Count(LevelSession& session, const Event& evt) {
        counts.clear();
        Track(session.Goals, evt, counts);
        for (const GoalCount& count : counts) session.OnGoalCounted.Raise("goal counted", count);
    }

    virtual void Track(LevelGoals& goals, const Event& evt, std::vector<GoalCount>& out) = 0;

private:
    std::vector<GoalCount> counts;  // reused: counting allocates nothing
};

}  // namespace chainfall
