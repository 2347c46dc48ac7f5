/*
 * Checks how an object pool makes, hands out, takes back and reuses game objects that live as
 * children of the pool's own scene object. A test builds a pool through the fixture, drives it
 * with calls such as GetObject and ReturnObject, and then compares the idle count with the active
 * flags of the instances. The two must agree: an idle instance is inactive and counted once, while
 * one in use is active and not counted.
 */
#include "pools/object_pool.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/runtime/runtime.h"
#include "platform/scene/game_object.h"

namespace chainfall {
namespace {

class ObjectPoolTest : public ::testing::Test {
protected:
    // Initialize is not called here, so a test that needs the first instances ready must call it;
    // with a size of 0 the tests go straight to GetObject.
    ObjectPool& MakePool(int initialSize, std::function<void(platform::GameObject&)> build = nullptr) {
        auto& holder = rt.CurrentScene().CreateObject("Pool");
        return holder.AddComponent<ObjectPool>(platform::ObjectTemplate{"Thing", build}, initialSize);
    }

    platform::Runtime rt{std::make_unique<platform::HeadlessBackend>(), {}};
};

TEST_F(ObjectPoolTest, InitializeMakesIdleInactiveChildren) {
    ObjectPool& pool = MakePool(3);
    pool.Initialize();
    EXPECT_EQ(pool.IdleCount(), 3u);
    ASSERT_EQ(pool.Object().Children().size(), 3u);
    for (const auto& child : pool.Object().Children()) {
        EXPECT_FALSE(child->ActiveSelf());
        ASSERT_NE(child->GetComponent<PooledObject>(), nullptr);
        // The instance carries a pointer to its owner, because ReturnToPool is given an object but
        // no pool.
        EXPECT_EQ(child->GetComponent<PooledObject>()->Pool, &pool);
    }
}

TEST_F(ObjectPoolTest, AnEmptyPoolGrowsAndTakesTheNewInstanceBack) {
    ObjectPool& pool = MakePool(0);
    platform::GameObject& a = pool.GetObject();
    EXPECT_TRUE(a.ActiveSelf());
    EXPECT_EQ(pool.IdleCount(), 0u);
    pool.ReturnObject(a);
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_EQ(pool.IdleCount(), 1u);
    EXPECT_EQ(&pool.GetObject(), &a);  // reused, not made again
    EXPECT_EQ(pool.Object().Children().size(), 1u);
}

TEST_F(ObjectPoolTest, ReturningTwiceKeepsOneIdleEntry) {
    ObjectPool& pool = MakePool(0);
    platform::GameObject& a = pool.GetObject();
    pool.ReturnObject(a);
    // If the second return were queued too, two later GetObject calls would hand the same object
    // to two users.
    pool.ReturnObject(a);
    EXPECT_EQ(pool.IdleCount(), 1u);
    pool.GetObject();
    EXPECT_EQ(pool.IdleCount(), 0u);
    platform::GameObject& b = pool.GetObject();
    EXPECT_NE(&b, &a);  // a second, new instance
    EXPECT_EQ(pool.Object().Children().size(), 2u);
}

TEST_F(ObjectPoolTest, ReturnedObjectsComeBackUnderThePool) {
    ObjectPool& pool = MakePool(0);
    platform::GameObject& a = pool.GetObject();
    auto& elsewhere = rt.CurrentScene().CreateObject("Elsewhere");
    // Whoever takes an instance may move it elsewhere in the scene; the return has to undo that as
    // well as switch it off.
    a.SetParent(&elsewhere);
    ASSERT_TRUE(ObjectPool::ReturnToPool(a));
    EXPECT_EQ(a.Parent(), &pool.Object());
    EXPECT_FALSE(a.ActiveSelf());
}

TEST_F(ObjectPoolTest, ObjectsNotMadeByAPoolAreLeftAlone) {
    ObjectPool& pool = MakePool(0);
    auto& stranger = rt.CurrentScene().CreateObject("Stranger");
    pool.ReturnObject(stranger);
    EXPECT_TRUE(stranger.ActiveSelf());
    EXPECT_EQ(pool.IdleCount(), 0u);
    EXPECT_FALSE(ObjectPool::ReturnToPool(stranger));
}

TEST_F(ObjectPoolTest, AnInstanceOfAnotherPoolGoesBackToItsOwnPool) {
    ObjectPool& first = MakePool(0);
    ObjectPool& second = MakePool(0);
    platform::GameObject& a = first.GetObject();
    // Handed to the wrong pool, the instance is passed on to its owner: first counts 1 and second
    // stays at 0.
    second.ReturnObject(a);
    EXPECT_EQ(first.IdleCount(), 1u);
    EXPECT_EQ(second.IdleCount(), 0u);
}

TEST_F(ObjectPoolTest, ResetTakesBackEveryActiveInstance) {
    ObjectPool& pool = MakePool(2);
    pool.Initialize();
    pool.GetObject();
    pool.GetObject();
    // The third request exceeds the two prepared instances, so Reset must also take back the one
    // made on demand.
    pool.GetObject();
    pool.Reset();
    EXPECT_EQ(pool.IdleCount(), 3u);
    for (const auto& child : pool.Object().Children()) EXPECT_FALSE(child->ActiveSelf());
}

TEST_F(ObjectPoolTest, AutoKillPooledReturnsItselfAfterItsDelay) {
    ObjectPool& pool =
        MakePool(0, [](platform::GameObject& go) { go.AddComponent<AutoKillPooled>().Delay = 0.5f; });
    platform::GameObject& effect = pool.GetObject();
    // The half second must run out between frames 29 and 31, which fits steps of 1/60 s: about
    // 0.483 s and 0.517 s.
    rt.RunFrames(29);
    EXPECT_TRUE(effect.ActiveSelf());
    rt.RunFrames(2);
    EXPECT_FALSE(effect.ActiveSelf());
    EXPECT_EQ(pool.IdleCount(), 1u);
    // Taken again, it counts from zero.
    pool.GetObject();
    // A timer left at its old value would already be past 0.5 s and would switch the effect off
    // within these frames.
    rt.RunFrames(20);
    EXPECT_TRUE(effect.ActiveSelf());
}

}  // namespace
}  // namespace chainfall
