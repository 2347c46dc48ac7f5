/*
 * Exercises the entity store, the command buffer and the world's update loop. Entities carry plain
 * structs as components and are found by queries, while systems record their changes in command
 * buffers that apply only at playback. A system's own buffer plays back right after its update,
 * and the end-of-simulation buffer plays back between the simulation and presentation passes. The
 * world tests use a probe system that logs its name, so the order of the log is the order of the
 * updates, and Ping entities act as the triggers.
 */
#include "platform/ecs/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/log.h"

namespace chainfall::platform {
namespace {

struct Health {
    int value = 0;
};
// Empty tags: only their presence on an entity matters.
struct Poison {};
struct Shield {};
struct Ping {};

TEST(EntityManager, HandlesAreVersionedAndNullNeverExists) {
    EntityManager m;
    EXPECT_FALSE(m.Exists(Entity::Null()));
    Entity a = m.CreateEntity(Health{3});
    EXPECT_EQ(m.GetComponentData<Health>(a).value, 3);
    m.DestroyEntity(a);
    EXPECT_FALSE(m.Exists(a));
    EXPECT_FALSE(m.HasComponent<Health>(a));
    Entity b = m.CreateEntity();
    // The freed slot is reused with the version raised by one, which is what tells the old handle
    // from the new one although both have the same index.
    EXPECT_EQ(b.Index, a.Index);
    EXPECT_EQ(b.Version, a.Version + 1);
    EXPECT_FALSE(m.HasComponent<Health>(b)) << "a reused slot starts empty";
    // Reading through a stale handle throws, while the write below is dropped silently and must
    // not land on the slot's new owner.
    EXPECT_THROW(m.GetComponentData<Health>(a), MissingComponentError);
    m.SetComponentData(a, Health{1});  // a stale handle is ignored
    EXPECT_FALSE(m.HasComponent<Health>(b));
}

TEST(EntityManager, QueriesFilterAllAnyNoneInInsertionOrder) {
    EntityManager m;
    Entity e1 = m.CreateEntity(Health{1});
    Entity e2 = m.CreateEntity(Health{2}, Poison{});
    Entity e3 = m.CreateEntity(Health{3}, Shield{});
    Entity e4 = m.CreateEntity(Poison{});
    EXPECT_EQ(m.QueryAll<Health>(), (std::vector<Entity>{e1, e2, e3}));
    EXPECT_EQ(m.Query(EntityQuery::AllOf<Health>().Without<Poison>()), (std::vector<Entity>{e1, e3}));
    EXPECT_EQ(m.Query(EntityQuery::AllOf<Health>().WithAny<Poison, Shield>()), (std::vector<Entity>{e2, e3}));
    // A query may have no AllOf part. Here WithAny alone selects, so e4 counts though it has no
    // Health.
    EXPECT_EQ(m.Query(EntityQuery().WithAny<Poison>()), (std::vector<Entity>{e2, e4}));
    // The order follows when the component was added, not when the entity was made: e1 moves from
    // first to last.
    m.RemoveComponent<Health>(e1);
    m.SetComponentData(e1, Health{9});
    EXPECT_EQ(m.QueryAll<Health>(), (std::vector<Entity>{e2, e3, e1})) << "re-added goes last";
}

TEST(EntityCommandBuffer, PlaysBackInRecordingOrder) {
    EntityManager m;
    Entity e = m.CreateEntity(Health{1});
    EntityCommandBuffer buffer;
    buffer.SetComponent(e, Health{5});
    // Poison is added here and removed two records later, so it is gone at the end only if
    // playback keeps the order. The other way round it would stay.
    buffer.AddComponent<Poison>(e);
    buffer.CreateEntity(Health{7}, Shield{});
    buffer.RemoveComponent<Poison>(e);
    EXPECT_EQ(m.GetComponentData<Health>(e).value, 1) << "nothing applies before playback";
    buffer.Playback(m);
    EXPECT_TRUE(buffer.Empty());
    EXPECT_EQ(m.GetComponentData<Health>(e).value, 5);
    EXPECT_FALSE(m.HasComponent<Poison>(e));
    // The test holds no handle to the entity made by the buffer, so it finds it by its pair of
    // components.
    auto shielded = m.QueryAll<Shield, Health>();
    ASSERT_EQ(shielded.size(), 1u);
    EXPECT_EQ(m.GetComponentData<Health>(shielded[0]).value, 7);
    buffer.DestroyEntity(e);
    buffer.DestroyEntity(e);  // twice is harmless
    buffer.Playback(m);
    EXPECT_FALSE(m.Exists(e));
}

// Records its name into a shared log when it runs; can emit Ping into either buffer.
class Probe : public SystemBase {
public:
    Probe(std::vector<std::string>& log, bool always) : log(log), always(always) {}
    bool emitNow = false, emitAtBarrier = false, consume = false, fail = false;

protected:
    // An always-on probe runs on each update, the other kind only while some Ping exists.
    void OnCreate() override {
        if (always)
            AlwaysUpdate();
        else
            RequireAnyForUpdate<Ping>();
    }
    // The name is logged first and the exception thrown last, so a failing probe still shows in
    // the log and has already recorded its commands.
    void OnUpdate() override {
        log.push_back(Name());
        // The destruction is recorded, not done on the spot, so the Pings last until this system's
        // buffer plays back.
        if (consume)
            for (Entity e : Entities().QueryAll<Ping>()) CommandBuffer().DestroyEntity(e);
        if (emitNow) CommandBuffer().CreateEntity(Ping{});
        if (emitAtBarrier) EndSimulationCommandBuffer().CreateEntity(Ping{});
        if (fail) throw std::runtime_error("boom");
    }

private:
    std::vector<std::string>& log;
    bool always;
};

TEST(World, RunsPassesInOrderWithTriggersAndBarrier) {
    World world;
    std::vector<std::string> log;
    auto& sim = world.AddSystem<Probe>(SystemPass::Simulation, "Emitter", log, true);
    auto& reader = world.AddSystem<Probe>(SystemPass::Simulation, "Reader", log, false);
    auto& presenter = world.AddSystem<Probe>(SystemPass::Presentation, "Presenter", log, false);
    reader.consume = false;
    presenter.consume = true;

    world.Update(1.f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"Emitter"})) << "untriggered systems are skipped";

    log.clear();
    sim.emitAtBarrier = true;
    world.Update(1.f / 60);
    // The barrier's Ping exists before the presentation pass, not during the simulation pass.
    EXPECT_EQ(log, (std::vector<std::string>{"Emitter", "Presenter"}));

    log.clear();
    sim.emitAtBarrier = false;
    // The switched-off presenter stays out of the log although a Ping is there to trigger it.
    presenter.Enabled = false;
    sim.emitNow = true;
    world.Update(1.f / 60);
    // Played back right after Emitter's update, so Reader (later in the same pass) sees it.
    EXPECT_EQ(log, (std::vector<std::string>{"Emitter", "Reader"}));
}

TEST(World, EventsMadeInPresentationAreHandledInTheNextSimulationPass) {
    World world;
    std::vector<std::string> log;
    auto& reader = world.AddSystem<Probe>(SystemPass::Simulation, "Reader", log, false);
    auto& input = world.AddSystem<Probe>(SystemPass::Presentation, "Input", log, true);
    reader.consume = true;
    input.emitNow = true;
    // Reader's pass comes before Input makes the Ping, so only the second update triggers it.
    // Reader then destroys the Ping, which leaves a count of 0.
    world.Update(1.f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"Input"}));
    input.emitNow = false;
    world.Update(1.f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"Input", "Reader", "Input"}));
    EXPECT_EQ(world.Entities().Count<Ping>(), 0u);
}

TEST(World, AFailingUpdateIsLoggedWithTheSystemNameAndContained) {
    World world;
    std::vector<std::string> log, errors;
    auto previous = Log::SetSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    auto& bad = world.AddSystem<Probe>(SystemPass::Simulation, "BadSystem", log, true);
    world.AddSystem<Probe>(SystemPass::Simulation, "Next", log, true);
    bad.fail = true;
    bad.emitNow = true;
    world.Update(1.f / 60);
    // The sink refers to local vectors, so the old one goes back before the checks, where a failed
    // ASSERT would leave the function early.
    Log::SetSink(previous);
    EXPECT_EQ(log, (std::vector<std::string>{"BadSystem", "Next"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "BadSystem: boom");
    EXPECT_EQ(world.Entities().Count<Ping>(), 1u) << "what it recorded before failing still applies";
}

}  // namespace
}  // namespace chainfall::platform
