/*
 * Tests how game objects, entity links, 2D picking and the runtime's frame behave together. Some
 * tests build a Scene and drive it by hand; those that need prefabs, an entity world or whole
 * frames build a Runtime on a headless backend. Probe behaviours and systems append words to a
 * string vector owned by the test, so an expected order of calls becomes one vector comparison.
 * The probes hold that vector by reference, so it must be alive whenever one of them writes to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/scene/collider2d.h"
#include "platform/scene/entity_link.h"
#include "platform/scene/physics2d.h"

namespace chainfall::platform {
namespace {

struct Health {
    int value = 0;
};

// Logs the name of every hook it overrides. Update drops its time step, so the log shows the order
// and number of calls alone.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::vector<std::string>& log) : log(log) {}

protected:
    void Awake() override { log.push_back("Awake"); }
    void OnEnable() override { log.push_back("OnEnable"); }
    void Start() override { log.push_back("Start"); }
    void Update(float) override { log.push_back("Update"); }
    void OnDisable() override { log.push_back("OnDisable"); }
    void OnDestroy() override { log.push_back("OnDestroy"); }

private:
    std::vector<std::string>& log;
};

TEST(SceneLifecycle, HooksRunInOrderAndDestroyIsDeferred) {
    Scene scene("test");
    std::vector<std::string> log;
    GameObject& parent = scene.CreateObject("parent");
    // The parent is switched off before the child exists, so the child is inactive through its
    // parent and adding the component runs no hook, not even Awake.
    parent.SetActive(false);
    GameObject& child = parent.CreateChild("child");
    child.AddComponent<Recorder>(log);
    EXPECT_TRUE(log.empty()) << "an inactive object's components wait";
    parent.SetActive(true);
    scene.UpdateBehaviours(0.1f);
    scene.UpdateBehaviours(0.1f);
    // Switching a started component off and on adds just OnDisable and OnEnable; a second Awake or
    // Start would show up in the log.
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "Update", "OnDisable", "OnEnable"}));
    log.clear();
    // Destroy runs the child's hooks at once but frees nothing before Sweep, so the child can
    // still be asked for its state and the root count is still 1.
    GameObject::Destroy(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"OnDisable", "OnDestroy"}));
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_EQ(scene.Roots().size(), 1u) << "freed at the end of the frame";
    scene.Sweep();
    EXPECT_TRUE(scene.Roots().empty());
}

TEST(SceneLifecycle, SetParentKeepsTheWorldPosition) {
    Scene scene("test");
    GameObject& a = scene.CreateObject("a");
    a.GetTransform().LocalPosition = {2, 3, 0};
    a.GetTransform().LocalScale = {2, 2, 1};
    GameObject& b = scene.CreateObject("b");
    b.GetTransform().LocalPosition = {4, 5, 0};
    // Under a parent at (2, 3) with scale 2, the world position (4, 5) becomes the local one ((4 -
    // 2) / 2, (5 - 3) / 2) = (1, 1). b also leaves the scene's roots, so a is the one root left.
    b.SetParent(&a);
    EXPECT_EQ(b.GetTransform().Position(), (Vec3{4, 5, 0}));
    EXPECT_EQ(b.GetTransform().LocalPosition, (Vec3{1, 1, 0}));
    EXPECT_EQ(a.Children().size(), 1u);
    EXPECT_EQ(scene.Roots().size(), 1u);
}

TEST(EntityLink, EntityLivesWhileTheObjectIsActive) {
    Runtime runtime(std::make_unique<HeadlessBackend>(), {});
    EntityManager& entities = runtime.GetWorld().Entities();
    runtime.Prefabs().Register("Tiles/Red", [](GameObject& root) {
        root.AddComponent<EntityLink>().AddProxy(Health{5});
    });
    GameObject* tile = runtime.Prefabs().Instantiate("Tiles/Red", runtime.CurrentScene());
    ASSERT_NE(tile, nullptr);
    Entity first = tile->GetComponent<EntityLink>()->GetEntity();
    ASSERT_TRUE(entities.Exists(first));
    EXPECT_EQ(entities.GetLinkedObject(first), tile);
    // This changes the entity's own copy; the template keeps its 5, which the next entity starts
    // from.
    entities.GetComponentData<Health>(first).value = 1;
    // Deactivating the object ends its entity, and activating it makes a new one with a different
    // handle, so a kept handle is stale and has to be fetched again from the link.
    tile->SetActive(false);
    EXPECT_FALSE(entities.Exists(first));
    tile->SetActive(true);
    Entity second = tile->GetComponent<EntityLink>()->GetEntity();
    EXPECT_NE(second, first);
    EXPECT_EQ(entities.GetComponentData<Health>(second).value, 5) << "fresh values from the template";
    EXPECT_EQ(runtime.Prefabs().Instantiate("Tiles/Missing", runtime.CurrentScene()), nullptr);
}

TEST(Physics2D, PicksByLayerIntoAtMostEightHits) {
    Scene scene("test");
    // Ten circles of radius 0.5 lie on top of each other, two more than the hit buffer takes, so
    // the count stops at 8.
    for (int i = 0; i < 10; ++i) {
        GameObject& o = scene.CreateObject("tile");
        o.Layer = "Tile";
        Collider2D::Circle(o, 0.5f);
    }
    GameObject& other = scene.CreateObject("ui");
    Collider2D::Box(other, {1, 1});
    Collider2D* hits[Physics2D::kMaxHits];
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {0.1f, 0.1f}, "Tile", hits), 8);
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {0.9f, 0}, "Tile", hits), 0);
    // The box keeps the layer it was created with. The point is about 0.57 from the centre, beyond
    // the circles' radius but inside the box.
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {0.4f, 0.4f}, "Default", hits), 1);
}

// Marks the point in the frame at which scene behaviours are updated.
class FrameProbe : public Behaviour {
public:
    explicit FrameProbe(std::vector<std::string>& log) : log(log) {}

protected:
    void Update(float) override { log.push_back("behaviour"); }

private:
    std::vector<std::string>& log;
};

// Marks the point in the frame at which its system pass runs, under the tag it was given.
class SystemProbe : public SystemBase {
public:
    SystemProbe(std::vector<std::string>& log, std::string tag) : log(log), tag(std::move(tag)) {}

protected:
    void OnCreate() override { AlwaysUpdate(); }
    void OnUpdate() override { log.push_back(tag); }

private:
    std::vector<std::string>& log;
    std::string tag;
};

TEST(Runtime, OneFrameRunsInTheFixedOrderAndScenesChangeNextFrame) {
    Runtime runtime(std::make_unique<HeadlessBackend>(), {});
    std::vector<std::string> log;
    // Presentation is added first, yet the log expects simulation before it: the pass decides, not
    // the order of registration.
    runtime.GetWorld().AddSystem<SystemProbe>(SystemPass::Presentation, "P", log, "presentation");
    runtime.GetWorld().AddSystem<SystemProbe>(SystemPass::Simulation, "S", log, "simulation");
    runtime.RegisterScene("Game", [&](Scene& scene) {
        log.push_back("build " + scene.Name());
        scene.CreateObject("probe").AddComponent<FrameProbe>(log);
    });
    runtime.PersistentScene().CreateObject("manager");
    // Even a zero delay doesn't fire on the spot; it waits for the tween step, which comes after
    // the behaviours.
    runtime.Tweens().Delay(0, [&] { log.push_back("tween"); });
    runtime.SetDrawHook([&] { log.push_back("draw"); });
    runtime.LoadScene("Game", [&] { log.push_back("loaded"); });
    EXPECT_TRUE(log.empty()) << "a scene change waits for the next frame";
    runtime.RequestDraw();
    runtime.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"build Game", "loaded", "behaviour", "tween", "simulation", "presentation",
                                             "draw"}));
    // Loading the scene again replaces its objects, so the count is 1 and not 2, while the manager
    // in the persistent scene stays.
    runtime.LoadScene("Game");
    runtime.Step();
    EXPECT_EQ(runtime.CurrentScene().Roots().size(), 1u);
    EXPECT_EQ(runtime.PersistentScene().Roots().size(), 1u) << "survivors outlive the change";
}

}  // namespace
}  // namespace chainfall::platform
