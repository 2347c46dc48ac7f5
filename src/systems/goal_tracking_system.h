#pragma once

#include "platform/ecs/system_base.h"

namespace chainfall {

class GoalsWidget;

// What the goal trackers share: each sleeps until the level's goals are known, then consumes
// every event of its kind, handing each to Track before destroying it.
template <class Event>
class GoalTrackingSystem : public platform::SystemBase {
public:
    // Enables the system; the goals widget is the level's ledger (null: events are only consumed).
    void Initialize(GoalsWidget* widget) {
        goalsWidget = widget;
        Enabled = true;
    }

protected:
    void OnCreate() override {
        RequireAnyForUpdate<Event>();
        Enabled = false;
    }

    void OnUpdate() override {
        auto& entities = Entities();
        for (platform::Entity e : entities.With<Event>()) {
            Track(entities.GetComponentData<Event>(e));
            CommandBuffer().DestroyEntity(e);
        }
    }

    // Called for every event, also when there is no goals widget.
    virtual void Track(const Event& evt) = 0;

    GoalsWidget* goalsWidget = nullptr;
};

}  // namespace chainfall
