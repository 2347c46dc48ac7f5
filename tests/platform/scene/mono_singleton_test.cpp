/*
 * Checks how a singleton component finds its one instance: a temporary object is made when there
 * is none, the first to awake is kept, and a later one destroys its own object. The instance is
 * shared through the class, so the fixture gives each test its own runtime.
 */
#include "platform/scene/mono_singleton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/services/log.h"

namespace chainfall::platform {

// Kept outside the unnamed namespace; its printed name, platform::Counter, is part of the texts
// compared below.
class Counter final : public MonoSingleton<Counter> {
public:
    int inits = 0;

protected:
    void Init() override { ++inits; }
};

namespace {

class MonoSingletonTest : public ::testing::Test {
protected:
    Runtime runtime{std::make_unique<HeadlessBackend>(), {}};
};

// Keeps the log lines written while it lives.
struct LogLines {
    LogLines() {
        // The sink captures this object, so the destructor must put the previous sink back before
        // the lines are gone.
        previous = Log::SetSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogLines() { Log::SetSink(std::move(previous)); }
    bool Contains(const std::string& text) const {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
    Log::Sink previous;
};

TEST_F(MonoSingletonTest, WithoutAnObjectATemporaryOneIsMadeWithAWarning) {
    LogLines log;
    Counter* counter = Counter::Instance();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->Object().Name, "Temp Instance of platform::Counter");
    EXPECT_TRUE(log.Contains("No instance of platform::Counter, a temporary one is created."));
    EXPECT_EQ(counter->inits, 1);
    // A second call returns the same object instead of making another.
    EXPECT_EQ(Counter::Instance(), counter);
    EXPECT_EQ(&counter->Object().GetScene(), &runtime.PersistentScene());
}

TEST_F(MonoSingletonTest, TheFirstAwakeWinsAndALaterOneDestroysItself) {
    auto& first = runtime.CurrentScene().CreateObject("first").AddComponent<Counter>();
    GameObject& second = runtime.CurrentScene().CreateObject("second");
    second.AddComponent<Counter>();
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_EQ(Counter::Instance(), &first);
    EXPECT_EQ(first.inits, 1);

    GameObject::Destroy(first.Object());
    EXPECT_EQ(Counter::Existing(), nullptr) << "forgotten with its object";
}

TEST(MonoSingletonWithoutEngine, AnswersNothing) {
    // No fixture and so no runtime here: the answer is null, and no temporary object is made.
    EXPECT_EQ(Counter::Instance(), nullptr);
}

}  // namespace
}  // namespace chainfall::platform
