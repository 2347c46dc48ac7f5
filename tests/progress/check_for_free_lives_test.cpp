/*
 * Checks how CheckForFreeLives gives lives back: while the program is closed, when the wall clock
 * jumps, as frames tick and after a paid refill. The number of lives and the moment the next one
 * is due sit in the preference store, which outlives a launch. A test therefore writes both keys,
 * loads the timer at a chosen moment, then reads the store and the countdown. The closing tests
 * end a program halfway through a refill and check the text form of the due moment.
 */
#include "progress/check_for_free_lives.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/sqlite_preferences.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/services_test_support.h"
#include "progress/coins_system.h"
#include "progress/economy_test_support.h"
#include "progress/join_game_helper.h"

namespace chainfall::economy_test {
namespace {

using std::chrono::seconds;

// Seconds for one life. It must equal TimeToNextLife in TestConfig, since the tests compute due
// moments from it while the timer reads the config.
constexpr int T = 1200;
const auto Closed = Moment("2027-01-04T12:00:00Z");  // when the last run ended

class CheckForFreeLivesTest : public ::testing::Test {
protected:
    // The timer of a scene that loads at `now`, over what the store holds.
    CheckForFreeLives& Load(std::chrono::system_clock::time_point now) {
        // Replacing the launch ends the previous run, so a timer reference from an earlier Load is
        // dead after this line. Only the store carries over.
        launch = std::make_unique<Launch>(store, now);
        platform::GameObject& object = launch->runtime.CurrentScene().CreateObject("FreeLives");
        // The object stays inactive until the timer has its config and coins, because activating
        // it starts the timer.
        object.SetActive(false);
        auto& timer = object.AddComponent<CheckForFreeLives>();
        timer.gameConfig = &config;
        timer.coinsSystem = &coins;
        coins.GameConfig = &config;
        object.SetActive(true);
        return timer;
    }
    // Closed with `lives` while a fresh period was counting.
    void CloseWhileCounting(int lives) {
        store.SetInt(PrefKeys::NumLives, lives);
        store.SetString(PrefKeys::NextLifeTime, FormatUtc(Closed + seconds(T)));
    }
    int Lives() const { return store.GetInt(PrefKeys::NumLives); }
    std::string StoredDue() const { return store.GetString(PrefKeys::NextLifeTime); }
    void Run(float secondsOfFrames) { launch->runtime.RunSeconds(secondsOfFrames); }

    GameConfiguration config = TestConfig();
    platform::MemoryPreferences store;
    CoinsSystem coins;
    // Declared last so that it is destroyed first: the run and its timer refer to the store,
    // config and coins above.
    std::unique_ptr<Launch> launch;
};

TEST_F(CheckForFreeLivesTest, LivesCameBackWhileTheGameWasClosed) {
    struct Case {
        double periodsClosed;
        int lives;
        std::optional<int> secondsLeft;
    };
    // After 2.5 periods the lives due at 1 and 2 have come, so 1 + 2 = 3 lives and half a period
    // is left. Ten periods would make 11 lives, but the maximum of 5 holds and the countdown ends.
    const std::vector<Case> cases = {
        {0, 1, T}, {0.5, 1, T / 2}, {1, 2, T}, {2.5, 3, T / 2}, {10, 5, std::nullopt},
    };
    for (const Case& c : cases) {
        CloseWhileCounting(1);
        const auto now = Closed + seconds(int(c.periodsClosed * T));
        CheckForFreeLives& timer = Load(now);
        EXPECT_EQ(Lives(), c.lives) << c.periodsClosed << " periods";
        EXPECT_EQ(timer.SecondsToNextLife(), c.secondsLeft) << c.periodsClosed << " periods";
        if (c.secondsLeft) {
            EXPECT_EQ(StoredDue(), FormatUtc(now + seconds(*c.secondsLeft)));
        }
    }
}

TEST_F(CheckForFreeLivesTest, AWallClockThatWentBackGivesNoLifeAndAtMostOnePeriodToWait) {
    // With the clock 60 seconds back, the stored moment lies 1260 seconds ahead, more than a
    // period. The wait is cut to T and the due moment is written again from the new clock, however
    // far it went back.
    for (int back : {60, 86400, 400 * 86400}) {
        CloseWhileCounting(2);
        const auto now = Closed - seconds(back);
        CheckForFreeLives& timer = Load(now);
        EXPECT_EQ(Lives(), 2) << back;
        EXPECT_EQ(timer.SecondsToNextLife(), T) << back;
        EXPECT_EQ(StoredDue(), FormatUtc(now + seconds(T))) << back;
    }
}

TEST_F(CheckForFreeLivesTest, FullLivesNeedNoCountdown) {
    store.SetInt(PrefKeys::NumLives, 5);
    // Ten periods overdue, yet nothing may be added to lives that are already full.
    store.SetString(PrefKeys::NextLifeTime, FormatUtc(Closed - seconds(10 * T)));
    CheckForFreeLives& timer = Load(Closed);
    EXPECT_EQ(Lives(), 5);
    EXPECT_FALSE(timer.IsRunningCountdown());
    EXPECT_EQ(timer.SecondsToNextLife(), std::nullopt);

    store.DeleteKey(PrefKeys::NumLives);
    Load(Closed);
    EXPECT_EQ(Lives(), 5) << "a first run starts with full lives";
}

TEST_F(CheckForFreeLivesTest, AMissingOrUnreadableDueMomentStartsAFreshPeriodWithoutGivingLives) {
    // Each text breaks the expected form in its own way, such as month 13, 30 February, a missing
    // Z or a sign in the year. The count must stay at 2: the text without Z, if accepted, would be
    // due exactly at Closed and give a life.
    const std::vector<std::string> stored = {"",
                                             "garbage",
                                             "63900000000",
                                             "2027-13-01T00:00:00Z",
                                             "2027-02-30T00:00:00Z",
                                             "2027-01-04T12:00:00",
                                             "2027-01-04 12:00:00Z",
                                             "+027-01-04T12:00:00Z"};
    for (const std::string& text : stored) {
        store.SetInt(PrefKeys::NumLives, 2);
        store.SetString(PrefKeys::NextLifeTime, text);
        CheckForFreeLives& timer = Load(Closed);
        EXPECT_EQ(Lives(), 2) << text;
        EXPECT_EQ(timer.SecondsToNextLife(), T) << text;
        EXPECT_EQ(StoredDue(), FormatUtc(Closed + seconds(T))) << text;
    }
    store.DeleteKey(PrefKeys::NextLifeTime);
    EXPECT_EQ(Load(Closed).SecondsToNextLife(), T);
}

TEST_F(CheckForFreeLivesTest, TicksOncePerSecondOfFrameTimeAndGivesTheLifeWhenDue) {
    config.TimeToNextLife = 3;
    store.SetInt(PrefKeys::NumLives, 5);
    CheckForFreeLives& timer = Load(Closed);
    std::vector<std::pair<int, int>> updates;
    std::vector<int> finished;
    timer.Subscribe([&](int left, int lives) { updates.emplace_back(left, lives); },
                    [&](int lives) { finished.push_back(lives); });
    EXPECT_EQ(finished, std::vector<int>{5}) << "a subscriber at full lives hears so at once";

    timer.RemoveLife();
    EXPECT_EQ(timer.SecondsToNextLife(), 3);
    Run(0.5f);
    EXPECT_EQ(timer.SecondsToNextLife(), 3);
    // Frame time adds up across runs: 0.5 + 0.55 = 1.05 seconds, so the first whole second has
    // passed and one tick is taken.
    Run(0.55f);
    EXPECT_EQ(timer.SecondsToNextLife(), 2);
    // The due moment is the wall clock plus the seconds left. The clock still reads Closed, so the
    // stored moment moves one second earlier with the tick.
    EXPECT_EQ(StoredDue(), FormatUtc(Closed + seconds(2))) << "the wall clock stood still";
    Run(2.1f);
    EXPECT_EQ(Lives(), 5);
    EXPECT_EQ(timer.SecondsToNextLife(), std::nullopt);
    // The first entry comes from RemoveLife and the others from the three ticks. Zero is reported
    // with the old count of 4, before the life is added.
    EXPECT_EQ(updates, (std::vector<std::pair<int, int>>{{3, 4}, {2, 4}, {1, 4}, {0, 4}}));
    EXPECT_EQ(finished, (std::vector<int>{5, 4, 5}));
}

TEST_F(CheckForFreeLivesTest, FollowsAWallClockThatRanAheadButNotOneThatWentBack) {
    store.SetInt(PrefKeys::NumLives, 1);
    CheckForFreeLives& timer = Load(Closed);  // no due moment: a fresh period
    launch->Clock().Advance(2.5 * T);         // suspended in the background
    Run(1.f / 60);
    // The clock moved 3000 seconds: two lives at 1200 each, with 600 seconds of the next period
    // left. A single frame is enough to catch up.
    EXPECT_EQ(Lives(), 3);
    EXPECT_EQ(timer.SecondsToNextLife(), T / 2);

    launch->Clock().Advance(-86400);
    Run(2.05f);
    EXPECT_EQ(Lives(), 3);
    // The day taken back neither removes lives nor lengthens the wait; the countdown goes on by
    // frame time, two whole seconds here.
    EXPECT_EQ(timer.SecondsToNextLife(), T / 2 - 2);
}

TEST_F(CheckForFreeLivesTest, ARefillFillsLivesForItsPriceAndStopsCounting) {
    store.SetInt(PrefKeys::NumLives, 1);
    store.SetInt(PrefKeys::NumCoins, 300);
    CheckForFreeLives& timer = Load(Closed);
    std::vector<int> finished;
    // The update callback may be empty when a subscriber wants only the finish.
    timer.Subscribe({}, [&](int lives) { finished.push_back(lives); });
    timer.RefillLives();
    EXPECT_EQ(Lives(), 5);
    EXPECT_EQ(store.GetInt(PrefKeys::NumCoins), 100);
    EXPECT_FALSE(timer.IsRunningCountdown());
    EXPECT_EQ(finished, std::vector<int>{5});
    timer.AddLife();
    EXPECT_EQ(Lives(), 5) << "never above the maximum";
}

// A game ended between the two writes of a refill keeps neither: no lives without their price.
TEST(CheckForFreeLivesRefill, AGameEndedHalfwayKeepsTheLivesAndTheCoinsAsTheyWere) {
    platform::testing::TempDir dir;
    platform::SqlitePreferences store(dir.Path() / "prefs.db");
    store.SetInt(PrefKeys::NumLives, 1);
    store.SetInt(PrefKeys::NumCoins, 300);
    GameConfiguration config = TestConfig();
    CoinsSystem coins;
    coins.GameConfig = &config;
    // Write 1 is the countdown the timer starts as it loads, 2 the refilled lives, 3 their price.
    Launch launch(store, Closed, /*endAtWrite=*/3);
    platform::GameObject& object = launch.runtime.CurrentScene().CreateObject("FreeLives");
    object.SetActive(false);
    auto& timer = object.AddComponent<CheckForFreeLives>();
    timer.gameConfig = &config;
    timer.coinsSystem = &coins;
    object.SetActive(true);
    // The price is the write that throws, after the refilled lives were written. Unwinding has to
    // drop those lives as well, so the store still reads 1 life and 300 coins.
    EXPECT_THROW(timer.RefillLives(), RunPreferences::ProgramEnded);
    EXPECT_EQ(store.GetInt(PrefKeys::NumLives), 1);
    EXPECT_EQ(store.GetInt(PrefKeys::NumCoins), 300);
}

TEST(UtcTimeTextTest, WritesAndReadsBackTheSameSecond) {
    for (const char* text : {"2027-01-04T12:00:00Z", "1999-12-31T23:59:59Z", "2028-02-29T00:00:01Z"}) {
        const auto moment = ParseUtc(text);
        ASSERT_TRUE(moment) << text;
        EXPECT_EQ(FormatUtc(*moment), text);
    }
    // The fraction is cut off, not rounded: 999 milliseconds past noon is still written as noon.
    EXPECT_EQ(FormatUtc(Moment("2027-01-04T12:00:00Z") + std::chrono::milliseconds(999)),
              "2027-01-04T12:00:00Z");
}

}  // namespace
}  // namespace chainfall::economy_test
