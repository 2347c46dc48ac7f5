/*
 * Exercises the life of scene objects: hook order, deferred destruction, parenting, component
 * lookup, point picking, entity links and the frame order of the runtime. Small probe behaviours
 * write to a log owned by the test, which is compared with the exact sequence expected. Two tests
 * use seeded random input and compare cached data with a second source: the update and collider
 * lists with a walk of the tree, the collider snapshot with the scene's own pick. Destroying marks
 * an object at once and the sweep frees it, so pointers to it must be dropped before the sweep.
 */
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/scene/collider2d.h"
#include "platform/scene/entity_link.h"
#include "platform/scene/physics2d.h"
#include "platform/scene/sprite_renderer.h"
#include "services_test_support.h"

namespace chainfall::platform {
namespace {

// Component data for the entity link test. The default 0, the template's 5 and the 1 written later
// all differ, so the value read back tells where it came from.
struct Health {
    int value = 0;
};

// Logs the name of each hook as it runs. It keeps a reference to the log, and its teardown hooks
// write too, so the log must outlive any recorder that is still to be destroyed.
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
    // Switched off before the child exists, so the recorder is added under an inactive parent and
    // even Awake has to wait.
    parent.SetActive(false);
    GameObject& child = parent.CreateChild("child");
    child.AddComponent<Recorder>(log);
    EXPECT_TRUE(log.empty()) << "an inactive object's components wait";
    parent.SetActive(true);
    scene.UpdateBehaviours(0.1f);
    scene.UpdateBehaviours(0.1f);
    // Off and on again with no frame between: this adds OnDisable and OnEnable to the log but no
    // second Awake.
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "Update", "OnDisable",
                                             "OnEnable"}));
    log.clear();
    GameObject::Destroy(parent);
    // Both teardown hooks have run by the time Destroy returns. The objects themselves stay in the
    // tree until the sweep, so the reference to the child can still be read below.
    EXPECT_EQ(log, (std::vector<std::string>{"OnDisable", "OnDestroy"}));
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_EQ(scene.Roots().size(), 1u) << "freed at the end of the frame";
    scene.Sweep();
    EXPECT_TRUE(scene.Roots().empty());
}

// Fails in one of two ways: Start throws a standard exception, or Update throws a plain int, which
// has no message and must be caught by something wider than std::exception. Updates are counted
// before the throw, so failed ones count too.
class Failing : public Behaviour {
public:
    Failing(bool inStart, int& updates) : inStart(inStart), updates(updates) {}

protected:
    void Start() override {
        if (inStart) throw std::runtime_error("start failed");
    }
    void Update(float) override {
        ++updates;
        if (!inStart) throw 7;
    }

private:
    bool inStart;
    int& updates;
};

TEST(SceneLifecycle, AFailingBehaviourIsLoggedAndTheFrameGoesOn) {
    testing::LoggedErrors errors;
    int startFails = 0, updateFails = 0;
    std::vector<std::string> log;  // outlives the scene, whose objects log their teardown
    Scene scene("test");
    scene.CreateObject("bad start").AddComponent<Failing>(true, startFails);
    scene.CreateObject("bad update").AddComponent<Failing>(false, updateFails);
    scene.CreateObject("after").AddComponent<Recorder>(log);
    // In the first frame "bad start" throws in Start and gets no Update, and in the second it is
    // updated, giving 1. "bad update" gets through Start and throws in both frames, giving 2 and
    // two error lines. The recorder created after them must still see both frames.
    scene.UpdateBehaviours(0.1f);
    scene.UpdateBehaviours(0.1f);
    EXPECT_EQ(startFails, 1) << "started once, updated from the next frame on";
    EXPECT_EQ(updateFails, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "Update"}));
    EXPECT_EQ(errors.Lines,
              (std::vector<std::string>{"bad start: start failed", "bad update: unknown failure",
                                        "bad update: unknown failure"}));
}

TEST(SceneLifecycle, AFailingSceneFactoryIsLoggedAndTheRunGoesOn) {
    testing::LoggedErrors errors;
    Runtime runtime(std::make_unique<HeadlessBackend>(), {});
    bool loaded = false;
    runtime.RegisterScene("Broken", [](Scene& scene) {
        scene.CreateObject("half built");
        throw std::runtime_error("no board");
    });
    runtime.LoadScene("Broken", [&loaded] { loaded = true; });
    runtime.Step();
    // The second step shows that the failed factory is not run again: the error list below still
    // holds a single line, and the half-built scene stays the current one.
    runtime.Step();
    EXPECT_EQ(runtime.CurrentScene().Name(), "Broken");
    EXPECT_FALSE(loaded) << "the load did not finish";
    EXPECT_EQ(errors.Lines, (std::vector<std::string>{"scene Broken: no board"}));
}

TEST(SceneLifecycle, SetParentKeepsTheWorldPosition) {
    Scene scene("test");
    GameObject& a = scene.CreateObject("a");
    a.GetTransform().LocalPosition = {2, 3, 0};
    a.GetTransform().LocalScale = {2, 2, 1};
    GameObject& b = scene.CreateObject("b");
    b.GetTransform().LocalPosition = {4, 5, 0};
    // The local position is worked out from the world one: (4 - 2) / 2 = 1 and (5 - 3) / 2 = 1,
    // the parent sitting at (2, 3) with scale 2. The object also leaves the scene's roots, so one
    // root remains.
    b.SetParent(&a);
    EXPECT_EQ(b.GetTransform().Position(), (Vec3{4, 5, 0}));
    EXPECT_EQ(b.GetTransform().LocalPosition, (Vec3{1, 1, 0}));
    EXPECT_EQ(a.Children().size(), 1u);
    EXPECT_EQ(scene.Roots().size(), 1u);
}

TEST(EntityLink, EntityLivesWhileTheObjectIsActive) {
    Runtime runtime(std::make_unique<HeadlessBackend>(), {});
    EntityManager& entities = runtime.GetWorld().Entities();
    runtime.Prefabs().Register("Tiles/Red",
                               [](GameObject& root) { root.AddComponent<EntityLink>().AddProxy(Health{5}); });
    GameObject* tile = runtime.Prefabs().Instantiate("Tiles/Red", runtime.CurrentScene());
    ASSERT_NE(tile, nullptr);
    Entity first = tile->GetComponent<EntityLink>()->GetEntity();
    ASSERT_TRUE(entities.Exists(first));
    EXPECT_EQ(entities.GetLinkedObject(first), tile);
    // Changes the live entity alone. If the values were carried over when the tile is switched off
    // and on, 1 would come back instead of the template's 5.
    entities.GetComponentData<Health>(first).value = 1;
    tile->SetActive(false);
    EXPECT_FALSE(entities.Exists(first));
    // Switching on makes a new entity rather than reviving the old one, so an Entity kept from
    // before must not be used again.
    tile->SetActive(true);
    Entity second = tile->GetComponent<EntityLink>()->GetEntity();
    EXPECT_NE(second, first);
    EXPECT_EQ(entities.GetComponentData<Health>(second).value, 5) << "fresh values from the template";
    EXPECT_EQ(runtime.Prefabs().Instantiate("Tiles/Missing", runtime.CurrentScene()), nullptr);
}

TEST(Physics2D, PicksByLayerIntoAtMostEightHits) {
    Scene scene("test");
    // Ten circles of radius 0.5 on the same spot, two more than a pick can return.
    for (int i = 0; i < 10; ++i) {
        GameObject& o = scene.CreateObject("tile");
        o.Layer = "Tile";
        Collider2D::Circle(o, 0.5f);
    }
    GameObject& other = scene.CreateObject("ui");
    Collider2D::Box(other, {1, 1});
    Collider2D* hits[Physics2D::kMaxHits];
    // The point is inside all ten circles, so the count stops at the size of the array.
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {0.1f, 0.1f}, "Tile", hits), 8);
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {0.9f, 0}, "Tile", hits), 0);
    // The point is about 0.57 from the centre, outside the circles, but inside the unit box, which
    // reaches 0.5 each way. The box is found under "Default" although its object was given no
    // layer.
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {0.4f, 0.4f}, "Default", hits), 1);
}

// Lookups compare the class a component was made as when the class asked for is final, and
// cast otherwise: both must find what a cast finds.
struct Wheel {
    virtual ~Wheel() = default;
};
// Final, so a lookup for Cart itself can compare classes, while one for Wheel has to cast sideways
// to the second base.
class Cart final : public Behaviour, public Wheel {};

TEST(GameObject, GetComponentFindsTheFirstComponentOfTheClassOrDerivedFromIt) {
    Scene scene("lookup");
    GameObject& object = scene.CreateObject("o");
    auto& sprite = object.AddComponent<SpriteRenderer>();
    auto& cart = object.AddComponent<Cart>();
    auto& collider = object.CreateChild("child").AddComponent<Collider2D>();
    EXPECT_EQ(object.GetComponent<SpriteRenderer>(), &sprite);
    EXPECT_EQ(std::as_const(object).GetComponent<const SpriteRenderer>(), &sprite);
    EXPECT_EQ(object.GetComponent<Cart>(), &cart);
    EXPECT_EQ(object.GetComponent<Wheel>(), &cart) << "an interface beside Component";
    EXPECT_EQ(object.GetComponent<Component>(), &sprite) << "the first one, whatever its class";
    // The child has a collider, but a plain lookup stays on the object itself. The lookup in
    // children below is the one that finds it.
    EXPECT_EQ(object.GetComponent<Collider2D>(), nullptr);
    EXPECT_EQ(object.GetComponentInChildren<Collider2D>(), &collider);
    std::vector<Component*> all;
    // An object's own components come first, in the order they were added, then those of its
    // children.
    object.GetComponentsInChildren(all);
    EXPECT_EQ(all, (std::vector<Component*>{&sprite, &cart, &collider}));
}

// Colliders are tested with their parents' placement worked out once per run of siblings: a
// collider must still be tested where it really is, whoever came before it.
TEST(Physics2D, EveryColliderIsTestedWhereItsParentsPutIt) {
    Scene scene("test");
    GameObject& scaled = scene.CreateObject("scaled");
    scaled.GetTransform().LocalPosition = {10, 0, 0};
    scaled.GetTransform().LocalScale = {2, 2, 1};
    GameObject& near = scaled.CreateChild("near");  // radius 1 at (10, 0)
    Collider2D::Circle(near, 0.5f);
    GameObject& nested = near.CreateChild("nested");  // radius 1 at (12, 0)
    nested.GetTransform().LocalPosition = {1, 0, 0};
    Collider2D::Circle(nested, 0.5f);
    GameObject& above = scaled.CreateChild("above");  // after a child of another parent: at (10, 4)
    above.GetTransform().LocalPosition = {0, 2, 0};
    Collider2D::Circle(above, 0.5f);
    GameObject& turned = scene.CreateObject("turned");
    turned.GetTransform().LocalPosition = {0, 5, 0};
    // A quarter turn takes the child's local (1, 0) to (0, 1), which added to the parent's (0, 5)
    // gives (0, 6).
    turned.GetTransform().LocalRotation = 90;
    GameObject& side = turned.CreateChild("side");  // (1, 0) turned a quarter: at (0, 6)
    side.GetTransform().LocalPosition = {1, 0, 0};
    Collider2D::Box(side, {0.5f, 0.5f});
    // The hits lie 0.9 from the centre of a circle of radius 1, so leaving out the parent's scale
    // of 2 would miss them. (10, 2.5) falls in the gap between near, which ends at y = 1, and
    // above, which begins at y = 3. (1, 5) is where side would sit if its parent's rotation were
    // ignored.
    const struct {
        Vec2 point;
        GameObject* hit;
    } cases[] = {{{10, 0.9f}, &near},   {{12.9f, 0}, &nested}, {{10, 4.9f}, &above},
                 {{10, 2.5f}, nullptr}, {{0, 6.2f}, &side},    {{1, 5}, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.point.x << ", " << c.point.y);
        Collider2D* hits[Physics2D::kMaxHits];
        const int count = Physics2D::OverlapPoint(scene, c.point, "Default", hits);
        // Must stop the test on a mismatch, because the first array entry is read below and is
        // filled in only when there was a hit.
        ASSERT_EQ(count, c.hit ? 1 : 0);
        if (c.hit) {
            EXPECT_EQ(&hits[0]->Object(), c.hit);
        }
    }
}

// A swipe tests many points against one snapshot of the colliders: it must answer exactly what
// the scene's own pick answers, for every shape, pose and layer, near edges and far away, flat
// scales included (a collider scaled to nothing contains the points its offset allows).
TEST(Physics2D, ASnapshotPicksWhatTheScenePicks) {
    Scene scene("snapshot");
    // A fixed seed, so a failing case comes back on the next run.
    std::mt19937 random(11);
    auto between = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    std::vector<GameObject*> parents{&scene.CreateObject("board")};
    parents[0]->GetTransform().LocalScale = {0.8f, 0.8f, 1};
    for (int i = 0; i < 120; ++i) {
        // Parents are drawn from the board and from every tenth object made so far, so chains of
        // several transforms build up.
        GameObject& o = parents[size_t(random() % parents.size())]->CreateChild("c");
        if (i % 10 == 0) parents.push_back(&o);
        Transform& t = o.GetTransform();
        t.LocalPosition = {between(-4, 4), between(-4, 4), between(-1, 1)};
        // Two objects in three stay unrotated, so both the plain and the turned case are well
        // covered.
        t.LocalRotation = i % 3 ? 0 : between(-180, 180);
        const float scales[] = {1, 0, -1.5f, 0.25f, between(0.01f, 3)};
        // i % 5 picks the x scale and (i / 5) % 5 the y scale, so any 25 objects in a row go
        // through all pairs: i = 7 gives x = -1.5 and y = 0. That brings in mirrored and flat
        // colliders as well as mixtures of both.
        t.LocalScale = {scales[i % 5], scales[(i / 5) % 5], 1};
        Collider2D& c = i % 2 ? Collider2D::Circle(o, between(0.05f, 1))
                              : Collider2D::Box(o, {between(0.1f, 2), between(0.1f, 2)});
        c.Offset = i % 4 ? Vec2{} : Vec2{between(-0.5f, 0.5f), between(-0.5f, 0.5f)};
        // Whatever a disabled collider means for a pick, the snapshot has to agree with the scene.
        if (i % 7 == 0) c.SetEnabled(false);
        o.Layer = i % 6 ? "Tile" : "Other";
    }
    ColliderSnapshot snapshot;
    // Taken once, after the last edit. The scene must stay as it is while points are tested, or
    // the two answers could rightly differ.
    snapshot.Take(scene, "Tile");
    int hitPoints = 0;
    for (int i = 0; i < 4000; ++i) {
        const Vec2 point{between(-7, 7), between(-7, 7)};
        Collider2D* expected[Physics2D::kMaxHits];
        Collider2D* got[Physics2D::kMaxHits];
        const int count = Physics2D::OverlapPoint(scene, point, "Tile", expected);
        ASSERT_EQ(snapshot.OverlapPoint(point, got), count) << point.x << ", " << point.y;
        // The order is compared as well as the number, so where more colliders overlap than fit in
        // the array, both must also keep the same ones.
        for (int h = 0; h < count; ++h) ASSERT_EQ(got[h], expected[h]);
        hitPoints += count > 0;
    }
    // Without this the comparison could pass on points that hit nothing at all.
    EXPECT_GT(hitPoints, 400) << "the points must reach the colliders";
}

// Logs its number when updated.
class Numbered : public Behaviour {
public:
    Numbered(int number, std::vector<int>& log) : number(number), log(log) {}
    // Public so that ExpectedLists can read it from outside.
    const int number;

protected:
    void Update(float) override { log.push_back(number); }

private:
    std::vector<int>& log;
};
class Still : public Behaviour {};  // no Update: it drops out of the list after its first frame

// Works out from the tree alone what the scene should have listed. It takes an object before its
// children, in sibling order, and stops at an inactive or destroyed one, which drops the whole
// subtree. Behaviours count only while enabled, but colliders are listed even when disabled.
void ExpectedLists(const GameObject& o, std::vector<int>& updates, std::vector<Component*>& colliders) {
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    for (const auto& c : o.Components()) {
        if (auto* n = dynamic_cast<Numbered*>(c.get()); n && n->Enabled()) updates.push_back(n->number);
        if (dynamic_cast<Collider2D*>(c.get())) colliders.push_back(c.get());
    }
    for (const auto& child : o.Children()) ExpectedLists(*child, updates, colliders);
}

// True if the object or anything below it is marked destroyed but still sits in the tree. Call it
// after a sweep, when nothing of the kind should be left.
bool HoldsDestroyed(const GameObject& o) {
    if (o.IsDestroyed()) return true;
    for (const auto& child : o.Children())
        if (HoldsDestroyed(*child)) return true;
    return false;
}
bool HoldsDestroyed(const Scene& scene) {
    for (const auto& root : scene.Roots())
        if (HoldsDestroyed(*root)) return true;
    return false;
}

// The scene carries its lists of behaviours to update and of colliders over from frame to frame
// and rebuilds only the parts of the tree that changed. After any run of edits a frame must
// update exactly the enabled behaviours of active objects, in hierarchy order, and picking must
// see exactly the colliders of active objects.
TEST(SceneLifecycle, TheCachedListsFollowEveryKindOfEdit) {
    Scene scene("edits");
    std::vector<int> log;
    std::vector<GameObject*> objects{&scene.CreateObject("root")};
    std::mt19937 random(7);
    auto pick = [&](size_t n) { return size_t(random() % n); };
    auto any = [&] { return objects[pick(objects.size())]; };
    int numbers = 0;
    // At most one edit per step, then a frame, a comparison and a sweep, so the first failing step
    // names the edit that broke the lists.
    for (int step = 0; step < 600; ++step) {
        GameObject& o = *any();
        switch (pick(8)) {
            case 0:
                objects.push_back(&o.CreateChild("child"));
                break;
            case 1:
                // A behaviour added here is expected to update in this same step's frame.
                o.AddComponent<Numbered>(numbers++, log);
                break;
            case 2:
                if (pick(2))
                    Collider2D::Circle(o, 1);
                else
                    o.AddComponent<Still>();
                break;
            case 3:
                o.SetActive(pick(3) != 0);
                break;  // mostly on, so that moves carry whole subtrees
            case 4:
                // One time in four the object is asked to become a root. Otherwise the parent
                // comes from the whole pool, which includes the object itself and those below it,
                // so SetParent also meets requests that would close a loop.
                o.SetParent(pick(4) ? any() : nullptr);
                break;
            case 5:
                o.SetAsLastSibling();
                break;
            case 6:
                // Picking from an empty list would take a remainder by zero.
                if (!o.Components().empty()) {
                    Component& c = *o.Components()[pick(o.Components().size())];
                    c.SetEnabled(!c.Enabled());
                }
                break;
            case 7:
                // One time in four, so that objects are made faster than they are destroyed and
                // the tree can grow.
                if (pick(4) == 0) GameObject::Destroy(o);
                break;
        }
        std::vector<int> updates;
        std::vector<Component*> colliders;
        // Read from the tree after the edit and before the frame. A destroyed object is still in
        // the tree at this point and is left out by its mark.
        for (const auto& root : scene.Roots()) ExpectedLists(*root, updates, colliders);
        log.clear();
        scene.UpdateBehaviours(1.f / 60);
        ASSERT_EQ(log, updates) << "step " << step;
        ASSERT_EQ(scene.Listed(), colliders) << "step " << step;
        // Has to come before the sweep: the sweep frees these objects, and asking a freed one
        // whether it is destroyed would read released memory.
        std::erase_if(objects, [](GameObject* g) { return g->IsDestroyed(); });
        scene.Sweep();
        ASSERT_FALSE(HoldsDestroyed(scene)) << "step " << step;
        // Destroying can empty the pool, and the next pick needs at least one object to choose
        // from.
        if (objects.empty()) objects.push_back(&scene.CreateObject("root"));
    }
}

// The sweep walks only the subtrees that hold a destroyed object. Whatever was destroyed, where
// it was moved before the sweep and what its freeing destroys in turn, nothing destroyed stays.
TEST(SceneLifecycle, TheSweepFreesEveryDestroyedObjectWhereverItSits) {
    // What happens to the tree between marking "3" destroyed and freeing it, or while it is being
    // freed.
    enum class Then { Stay, MoveItsParent, MoveItsParentToRoot, FreeingDestroysAnother };
    for (Then then :
         {Then::Stay, Then::MoveItsParent, Then::MoveItsParentToRoot, Then::FreeingDestroysAnother}) {
        SCOPED_TRACE(int(then));
        std::vector<std::string> freed;  // outlives the scene, which frees the rest on its way out
        Scene scene("sweep");
        GameObject& a = scene.CreateObject("a");
        GameObject& b = scene.CreateObject("b");
        // Three levels down, so the sweep has to find its way through ancestors that are not
        // destroyed themselves.
        GameObject& deep = a.CreateChild("1").CreateChild("2").CreateChild("3");
        GameObject& other = b.CreateChild("x").CreateChild("y");
        scene.OnObjectFreed = [&](GameObject& o) {
            freed.push_back(o.Name);
            // Destroys an object in a different subtree while the sweep is already running.
            if (then == Then::FreeingDestroysAnother && o.Name == "3") GameObject::Destroy(other);
        };
        GameObject::Destroy(deep);
        // The move comes after the destroy, so the marked object changes place along with its
        // parent and the sweep must find it under b, or under a new root in the case below.
        if (then == Then::MoveItsParent) deep.Parent()->SetParent(&b);
        if (then == Then::MoveItsParentToRoot) deep.Parent()->SetParent(nullptr);
        scene.Sweep();
        // A second sweep gives an object destroyed during the first one its turn.
        scene.Sweep();
        EXPECT_FALSE(HoldsDestroyed(scene));
        std::vector<std::string> expected{"3"};
        if (then == Then::FreeingDestroysAnother) expected.push_back("y");
        // An exact match: each destroyed object is reported once, and no living one is freed with
        // it.
        EXPECT_EQ(freed, expected);
        freed.clear();
        // The former parent "2" is looked up where each case should have left it: under b, among
        // the roots, or still at its old path below a.
        GameObject* parent = then == Then::MoveItsParent         ? b.FindChild("2")
                             : then == Then::MoveItsParentToRoot ? scene.Find("2")
                                                                 : a.FindChild("1/2");
        ASSERT_NE(parent, nullptr) << "only the destroyed object goes";
        EXPECT_TRUE(parent->Children().empty());
    }
}

class FrameProbe : public Behaviour {
public:
    explicit FrameProbe(std::vector<std::string>& log) : log(log) {}

protected:
    void Update(float) override { log.push_back("behaviour"); }

private:
    std::vector<std::string>& log;
};

// Logs its tag on each update, so two instances in different passes can be told apart.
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
    // Presentation is added before simulation on purpose. The log shows simulation first, so the
    // pass decides the order and not the moment of adding.
    runtime.GetWorld().AddSystem<SystemProbe>(SystemPass::Presentation, "P", log, "presentation");
    runtime.GetWorld().AddSystem<SystemProbe>(SystemPass::Simulation, "S", log, "simulation");
    runtime.RegisterScene("Game", [&](Scene& scene) {
        log.push_back("build " + scene.Name());
        scene.CreateObject("probe").AddComponent<FrameProbe>(log);
    });
    runtime.PersistentScene().CreateObject("manager");
    // Zero delay, so the tween is due in the first frame and marks where tweens run: after the
    // behaviours and before the systems.
    runtime.Tweens().Delay(0, [&] { log.push_back("tween"); });
    runtime.SetDrawHook([&] { log.push_back("draw"); });
    runtime.LoadScene("Game", [&] { log.push_back("loaded"); });
    EXPECT_TRUE(log.empty()) << "a scene change waits for the next frame";
    // Asked for ahead of the step, so that the frame ends with a draw and the hook shows up last
    // in the log.
    runtime.RequestDraw();
    runtime.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"build Game", "loaded", "behaviour", "tween", "simulation",
                                             "presentation", "draw"}));
    // Loads the same scene again. One root afterwards means that the old probe went with the old
    // scene instead of gaining a twin.
    runtime.LoadScene("Game");
    runtime.Step();
    EXPECT_EQ(runtime.CurrentScene().Roots().size(), 1u);
    EXPECT_EQ(runtime.PersistentScene().Roots().size(), 1u) << "survivors outlive the change";
}

}  // namespace
}  // namespace chainfall::platform
