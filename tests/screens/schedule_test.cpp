/*
 * Pins down the order in which board systems run and the behaviour of the passes that order relies
 * on. The Schedule tests fill a world through AddBoardSystems and compare its pass order with the
 * tables below. The ScheduleConsequences tests use small recording systems instead: each writes
 * its label to a shared journal when it updates, so the journal's content is the run order.
 * Together they show that an update runs simulation, then the barrier's changes, then
 * presentation.
 */
#include "systems/schedule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ecs/world.h"
#include "systems/level_creation_system.h"
#include "systems/player_input_system.h"
#include "systems/tutorial_system.h"

namespace chainfall {
namespace {

using platform::SystemPass;
using platform::World;

// The expected order of the simulation pass. A system may be absent from the world, but one that
// is added needs its name here, in the right slot, or the order test fails.
const std::vector<std::string> kSimulationOrder = {
    "BlockConvertSystem",
    "BombPowerupResolutionSystem",
    "CollectibleLandingSystem",
    "ColorBombPowerupResolutionSystem",
    "CrusherPowerupResolutionSystem",
    "GravitySystem",
    "FillEmptySlotsSystem",
    "BoosterCreationSystem",
    "BoosterResolutionSystem",
    "SwapPowerupResolutionSystem",
    "TutorialSystem",
    "LevelCreationSystem",
    "UpdateRemainingMovesUiSystem",
    "CheckWinConditionSystem",
    "PossibleMoveSystem",
    "SwapAllTileSystem",
    "MatchEndSystem",
    "UpdateScoreSystem",
    "CollectBlockersGoalTrackingSystem",
    "CollectCollectiblesGoalTrackingSystem",
    "CollectSlotsGoalTrackingSystem",
    "CollectTilesGoalTrackingSystem",
};
// Input comes last, so the events it makes wait for the next simulation pass.
const std::vector<std::string> kPresentationOrder = {"AnimateGravitySystem", "PlayerInputSystem"};

std::vector<std::string> Names(const World& world, SystemPass pass) {
    std::vector<std::string> names;
    for (const platform::SystemBase* system : world.PassOrder(pass)) names.push_back(system->Name());
    return names;
}

// The systems written so far appear in the table's order; the rest join in their slots.
std::vector<std::string> TableRestrictedTo(const std::vector<std::string>& table,
                                           const std::vector<std::string>& present) {
    // The walk follows the table, so the result has the table's order whatever order the systems
    // run in. With table A, B, C and systems C, A it gives A, C, which differs from the systems'
    // list. A system missing from the table is not kept, so the lists differ in that case too.
    std::vector<std::string> kept;
    for (const std::string& name : table)
        if (std::find(present.begin(), present.end(), name) != present.end()) kept.push_back(name);
    return kept;
}

TEST(Schedule, BoardSystemsRunInTheTableOrderOfTheirPass) {
    World world;
    AddBoardSystems(world);
    const auto simulation = Names(world, SystemPass::Simulation);
    const auto presentation = Names(world, SystemPass::Presentation);
    EXPECT_EQ(simulation, TableRestrictedTo(kSimulationOrder, simulation)) << "unknown name or out of order";
    EXPECT_EQ(presentation, TableRestrictedTo(kPresentationOrder, presentation))
        << "unknown name or out of order";
    // Looking a system up by name and by type must lead to the same object.
    EXPECT_EQ(world.FindSystem("LevelCreationSystem"), world.GetSystem<LevelCreationSystem>());
    EXPECT_EQ(world.FindSystem("PlayerInputSystem"), world.GetSystem<PlayerInputSystem>());
    EXPECT_EQ(presentation.back(), "PlayerInputSystem");
    for (const char* tool : {"BombPowerupResolutionSystem", "ColorBombPowerupResolutionSystem",
                             "CrusherPowerupResolutionSystem", "SwapPowerupResolutionSystem"})
        EXPECT_NE(world.FindSystem(tool), nullptr) << tool;
}

// The tutorial reads the create-level event in the pass that level creation destroys it in.
TEST(Schedule, TheTutorialRunsJustBeforeLevelCreationAndStartsSwitchedOff) {
    World world;
    AddBoardSystems(world);
    const auto simulation = Names(world, SystemPass::Simulation);
    const auto creation = std::find(simulation.begin(), simulation.end(), "LevelCreationSystem");
    // Stepping back from the first element would be undefined, so the test stops here if level
    // creation comes first or the pass is empty.
    ASSERT_NE(creation, simulation.begin());
    EXPECT_EQ(*(creation - 1), "TutorialSystem");
    ASSERT_NE(world.GetSystem<TutorialSystem>(), nullptr);
    EXPECT_FALSE(world.GetSystem<TutorialSystem>()->Enabled);
}

// ---- what the fixed passes guarantee, shown with small systems ----

struct PingEvent {};
// Like PingEvent it carries no data: its presence alone triggers a system.
struct BarrierMark {};

using Journal = std::vector<std::string>;

// Base of the small systems. They hold the journal by reference, so all systems given the same
// journal write to one list.
class Recorder : public platform::SystemBase {
public:
    Recorder(Journal& journal, std::string label) : journal(journal), label(std::move(label)) {}

protected:
    // Derived systems call this before their own work, so the label is logged ahead of any change
    // they make.
    void OnUpdate() override { journal.push_back(label); }
    Journal& journal;
    std::string label;
};

// Presentation: like input, makes an event for the simulation to handle.
class Producer final : public Recorder {
public:
    using Recorder::Recorder;

protected:
    // No entity triggers this system, so it has to ask to run in every update.
    void OnCreate() override { AlwaysUpdate(); }
    void OnUpdate() override {
        Recorder::OnUpdate();
        // One event is enough. A second one, made in the next presentation pass, would still be
        // there when the test expects a count of zero.
        if (!made) Entities().CreateEntity(PingEvent{});
        made = true;
    }

private:
    bool made = false;
};

class PingConsumer final : public Recorder {
public:
    using Recorder::Recorder;

protected:
    // Without a PingEvent the update is skipped and leaves no journal entry, which is how the
    // tests see that it did not run.
    void OnCreate() override { RequireAnyForUpdate<PingEvent>(); }
    void OnUpdate() override {
        Recorder::OnUpdate();
        // Consuming the events also takes away this system's trigger.
        for (platform::Entity e : Entities().QueryAll<PingEvent>()) CommandBuffer().DestroyEntity(e);
    }
};

// Simulation: records a change on the end-of-simulation barrier, like the jobs do.
class BarrierWriter final : public Recorder {
public:
    using Recorder::Recorder;

protected:
    void OnCreate() override { AlwaysUpdate(); }
    void OnUpdate() override {
        Recorder::OnUpdate();
        // The entity is only recorded here. It does not exist until the barrier applies the buffer
        // after the simulation pass.
        EndSimulationCommandBuffer().CreateEntity(BarrierMark{});
    }
};

class BarrierReader final : public Recorder {
public:
    using Recorder::Recorder;

protected:
    // The same class serves in both passes; the label tells which of them saw the mark.
    void OnCreate() override { RequireAnyForUpdate<BarrierMark>(); }
    void OnUpdate() override {
        Recorder::OnUpdate();
        for (platform::Entity e : Entities().QueryAll<BarrierMark>()) CommandBuffer().DestroyEntity(e);
    }
};

class Always final : public Recorder {
public:
    using Recorder::Recorder;

protected:
    void OnCreate() override { AlwaysUpdate(); }
};

TEST(ScheduleConsequences, EventsMadeInThePresentationPassAreHandledInTheNextSimulationPass) {
    World world;
    Journal journal;
    world.AddSystem<PingConsumer>(SystemPass::Simulation, "consumer", journal, "consumer");
    world.AddSystem<Producer>(SystemPass::Presentation, "input", journal, "input");
    world.Update(1.f / 60);
    // In the first update the consumer's pass comes before the event exists, so only the producer
    // runs. In the second the consumer finds the event, and the producer runs again without making
    // another.
    EXPECT_EQ(journal, (Journal{"input"}));
    world.Update(1.f / 60);
    EXPECT_EQ(journal, (Journal{"input", "consumer", "input"}));
    EXPECT_EQ(world.Entities().Count<PingEvent>(), 0u);
}

TEST(ScheduleConsequences, TheBarriersChangesApplyBeforeThePresentationPass) {
    World world;
    Journal journal;
    world.AddSystem<BarrierWriter>(SystemPass::Simulation, "writer", journal, "writer");
    // This reader follows the writer in the same pass and must still see nothing. If the change
    // applied at once, "simulation" would stand between the two expected entries.
    world.AddSystem<BarrierReader>(SystemPass::Simulation, "late simulation reader", journal, "simulation");
    world.AddSystem<BarrierReader>(SystemPass::Presentation, "reader", journal, "presentation");
    world.Update(1.f / 60);
    EXPECT_EQ(journal, (Journal{"writer", "presentation"}));
}

TEST(ScheduleConsequences, ADisabledOrUntriggeredSystemIsSkipped) {
    World world;
    Journal journal;
    // AddSystem returns the system, so it can be switched off before its first update.
    world.AddSystem<Always>(SystemPass::Simulation, "disabled", journal, "disabled").Enabled = false;
    // No system here makes a PingEvent, so this one stays enabled but has no reason to run.
    world.AddSystem<PingConsumer>(SystemPass::Simulation, "untriggered", journal, "untriggered");
    world.AddSystem<Always>(SystemPass::Simulation, "always", journal, "always");
    world.Update(1.f / 60);
    EXPECT_EQ(journal, (Journal{"always"}));
}

}  // namespace
}  // namespace chainfall
