/*
 * Checks how a scene singleton is found, made and given up. Counter counts its Init calls, so the
 * tests can tell one set-up from two. Tests on RuntimeTest have a running engine, where Instance()
 * finds the live component or makes a temporary one in the persistent scene; the last test has no
 * runtime and gets null.
 */
#include "platform/scene/mono_singleton.h"

#include <gtest/gtest.h>

#include "screens/screens_test_support.h"

namespace chainfall::screens_test {

class Counter final : public platform::MonoSingleton<Counter> {
public:
    int inits = 0;

protected:
    void Init() override { ++inits; }
};

namespace {

using MonoSingletonTest = RuntimeTest;

TEST_F(MonoSingletonTest, WithoutAnObjectATemporaryOneIsMadeWithAWarning) {
    LogCapture log;
    Counter* counter = Counter::Instance();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->Object().Name, "Temp Instance of screens_test::Counter");
    EXPECT_TRUE(log.Contains("No instance of screens_test::Counter, a temporary one is created."));
    EXPECT_EQ(counter->inits, 1);
    EXPECT_EQ(Counter::Instance(), counter);
    EXPECT_EQ(&counter->Object().GetScene(), &runtime.PersistentScene());
}

TEST_F(MonoSingletonTest, TheFirstAwakeWinsAndALaterOneDestroysItself) {
    auto& first = runtime.CurrentScene().CreateObject("first").AddComponent<Counter>();
    platform::GameObject& second = runtime.CurrentScene().CreateObject("second");
    // The returned reference is not kept, since the component's object is already destroyed when
    // the call returns.
    second.AddComponent<Counter>();
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_EQ(Counter::Instance(), &first);
    EXPECT_EQ(first.inits, 1);

    platform::GameObject::Destroy(first.Object());
    // Existing() only looks, whereas Instance() would make a temporary object here and hide the
    // result.
    EXPECT_EQ(Counter::Existing(), nullptr) << "forgotten with its object";
}

TEST(MonoSingletonWithoutEngine, AnswersNothing) {
    EXPECT_EQ(Counter::Instance(), nullptr);
}

}  // namespace
}  // namespace chainfall::screens_test
