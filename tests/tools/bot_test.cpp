// The level bot: its players, its runner's reproducibility and its report.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/services/log.h"
#include "tools/bot_chart.h"
#include "tools/bot_levels.h"
#include "tools/bot_play.h"
#include "tools/bot_progress.h"
#include "tools/bot_report.h"
#include "tools/bot_runner.h"
#include "tools/level_gen_curve.h"
#include "tools/sim_runner.h"
#include "tools/svg_writer.h"

namespace chainfall {
namespace {

constexpr int kFixtureNumber = 9999;  // a level file whose name is not a number plays as this

BotLevel Fixture(const std::string& name) {
    return {kFixtureNumber, std::string(CHAINFALL_TEST_FIXTURES) + "/bot/" + name + ".json"};
}

BotRunOptions RunOf(std::vector<BotLevel> levels, int plays, int jobs,
                    BotPlayerKind player = BotPlayerKind::Greedy) {
    BotRunOptions options;
    options.levels = std::move(levels);
    options.plays = plays;
    options.jobs = jobs;
    options.seed = 5;
    options.player = player;
    options.assetsRoot = CHAINFALL_SOURCE_ASSETS;
    return options;
}

std::string Csv(const std::vector<BotLevelStats>& stats) {
    std::ostringstream out;
    WriteBotCsv(out, stats);
    return out.str();
}

class BotTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Log::SetMinimumLevel(platform::LogLevel::Error); }
};

// One move, goal six Color1: the row of six is the only chain that wins; the other Color1 chain
// has three, and every other chain is shorter than six.
TEST_F(BotTest, BothPlayersWinALevelWhoseOnlyWinningChainIsTheLongest) {
    for (BotPlayerKind player : {BotPlayerKind::Greedy, BotPlayerKind::Lookahead}) {
        const std::vector<BotLevelStats> stats =
            BotRunner::Run(RunOf({Fixture("longest_chain_wins")}, 3, 1, player));
        ASSERT_EQ(stats.size(), 1u);
        EXPECT_EQ(stats[0].wins, 3) << "player " << int(player);
        EXPECT_EQ(stats[0].meanTurns, 1);
        EXPECT_EQ(stats[0].stopped, 0);
    }
}

// Forty Color1 with three moves, and no Color1 ever drops in.
TEST_F(BotTest, GreedyLosesALevelThatCannotBeWon) {
    const std::vector<BotLevelStats> stats = BotRunner::Run(RunOf({Fixture("unwinnable")}, 3, 1));
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0].wins, 0);
    EXPECT_EQ(stats[0].passRate, 0);
    EXPECT_EQ(stats[0].meanTurns, 3);
    EXPECT_EQ(stats[0].meanStars, 0);
    EXPECT_EQ(stats[0].unopened, 0);
}

// The numbers depend on the seed alone: not on the run, nor on how many workers share the plays
// (which worker plays which play differs from run to run).
TEST_F(BotTest, TheSameSeedGivesTheSameNumbersWhateverTheJobs) {
    const std::vector<BotLevel> levels = {{1, "1"}, {3, "3"}};
    const std::string once = Csv(BotRunner::Run(RunOf(levels, 4, 1)));
    EXPECT_EQ(Csv(BotRunner::Run(RunOf(levels, 4, 1))), once);
    EXPECT_EQ(Csv(BotRunner::Run(RunOf(levels, 4, 2))), once);
    EXPECT_EQ(Csv(BotRunner::Run(RunOf(levels, 4, 3))), once);
    BotRunOptions otherSeed = RunOf(levels, 4, 1);
    otherSeed.seed = 6;
    EXPECT_NE(Csv(BotRunner::Run(otherSeed)), once);
}

// Sounds, bursts, blinks and icon flights draw from their own numbers: skipping them moves no
// refill, colour draw or reshuffle, so a play ends exactly as it does on screen. Nor does making
// pooled pieces on demand instead of up front: the levels cover blockers, collectibles, jelly,
// jam, vines and holes.
TEST_F(BotTest, SkippingThePresentationChangesNothingOfAPlay) {
    for (int level : {1, 3, 5, 28, 30, 36}) {
        BotPlaySetup setup{{level, std::to_string(level)}, CHAINFALL_SOURCE_ASSETS, BotPlaySeed(9, level, 0)};
        setup.presentation = false;
        const BotPlayResult bare = PlayLevelOnce(setup);
        setup.presentation = true;
        const BotPlayResult shown = PlayLevelOnce(setup);
        ASSERT_TRUE(bare.started);
        EXPECT_EQ(bare.won, shown.won) << "level " << level;
        EXPECT_EQ(bare.score, shown.score) << "level " << level;
        EXPECT_EQ(bare.turns, shown.turns) << "level " << level;
        EXPECT_EQ(bare.movesLeft, shown.movesLeft) << "level " << level;
        EXPECT_EQ(bare.reshuffles, shown.reshuffles) << "level " << level;
        EXPECT_EQ(bare.frames, shown.frames) << "level " << level;
    }
}

// Six tiles of six colours: no reshuffle ever makes a chain, so every play stops at once. Each
// stopped play is listed with its own seed and the command that plays it again.
TEST_F(BotTest, AStoppedPlayIsListedWithItsSeedAndItsReplay) {
    const BotRunOptions run = RunOf({Fixture("no_chain_ever")}, 2, 2);
    const std::vector<BotLevelStats> stats = BotRunner::Run(run);
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0].stopped, 2);
    ASSERT_EQ(stats[0].stoppedPlays.size(), 2u);
    std::ostringstream table;
    PrintBotTable(table, stats, "out/stopped");
    for (int play = 0; play < 2; ++play) {
        const BotStoppedPlay& stopped = stats[0].stoppedPlays[size_t(play)];
        const uint32_t seed = BotPlaySeed(run.seed, kFixtureNumber, play);
        EXPECT_EQ(stopped.play, play);
        EXPECT_EQ(stopped.seed, seed);
        EXPECT_EQ(stopped.stop, BotStop::NoChain);
        EXPECT_EQ(stopped.turns, 0);
        const std::string seedText = std::to_string(seed);
        EXPECT_NE(table.str().find("  play " + std::to_string(play) + ", seed " + seedText +
                                   ": the player found no chain once the level opened\n"),
                  std::string::npos)
            << table.str();
        EXPECT_NE(
            table.str().find("    chainfall sim --level " + stats[0].source + " --seed " + seedText +
                             " --script out/stopped/level-9999-play-" + std::to_string(play) + ".txt\n"),
            std::string::npos)
            << table.str();
        const BotPlayResult again = PlayLevelOnce(BotRunner::SetupOf(run, stats[0], stopped));
        EXPECT_EQ(again.stop, BotStop::NoChain);
    }
}

// The script a play writes is the play: run through `sim` with the play's seed, every swipe lands
// and every settle ends, and the level ends as the bot's play ended, with as many moves left.
TEST_F(BotTest, APlaysScriptReplaysItThroughTheSim) {
    for (const BotLevel& level : {BotLevel{1, "1"}, BotLevel{4, "4"}, Fixture("unwinnable")}) {
        SCOPED_TRACE(level.source);
        const BotPlaySetup setup{level, CHAINFALL_SOURCE_ASSETS, BotPlaySeed(3, level.number, 1)};
        std::string script;
        const BotPlayResult result = PlayLevelOnce(setup, &script);
        ASSERT_TRUE(result.started);
        SimOptions options;
        options.level = setup.level.source;
        options.seed = setup.seed;
        options.assetsRoot = setup.assetsRoot;
        SimRunner runner(options);
        // The award of the moves left then runs out, as the bot lets it.
        std::istringstream in(script + "dump\nwait 60\ndump\n");
        std::ostringstream out, err;
        ASSERT_EQ(runner.Run(in, out, err), SimOk) << err.str();
        std::istringstream lines(out.str());
        std::string atEnd, later;
        std::getline(lines, atEnd);
        std::getline(lines, later);
        const nlohmann::json ended = nlohmann::json::parse(atEnd), last = nlohmann::json::parse(later);
        size_t swipes = 0;
        for (size_t at = script.find("swipe"); at != std::string::npos; at = script.find("swipe", at + 1))
            ++swipes;
        EXPECT_EQ(swipes, size_t(result.turns));
        EXPECT_EQ(ended["state"], result.won ? "awarding" : "lost");
        EXPECT_EQ(last["state"], result.won ? "won" : "lost");
        // A lost play's score is read once the loss is judged, while a last blast may still fall.
        if (result.won) {
            EXPECT_EQ(last["score"], result.score);
        }
    }
}

TEST_F(BotTest, PlaysOfALevelHaveTheirOwnSeeds) {
    EXPECT_EQ(BotPlaySeed(1, 7, 3), BotPlaySeed(1, 7, 3));
    EXPECT_NE(BotPlaySeed(1, 7, 3), BotPlaySeed(1, 7, 4));
    EXPECT_NE(BotPlaySeed(1, 7, 3), BotPlaySeed(1, 8, 3));
    EXPECT_NE(BotPlaySeed(1, 7, 3), BotPlaySeed(2, 7, 3));
}

TEST_F(BotTest, ALevelThatDoesNotOpenIsCountedSoAndNotAsALoss) {
    const std::vector<BotLevelStats> stats = BotRunner::Run(RunOf({{4, "no/such/level.json"}}, 2, 2));
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0].unopened, 2);
    std::ostringstream table;
    PrintBotTable(table, stats);
    EXPECT_NE(table.str().find("level 4: 2 of 2 plays did not open the level"), std::string::npos)
        << table.str();
}

TEST(BotLevelRangeTest, ReadsARangeOrOneLevelAndRefusesTheRest) {
    struct Case {
        const char* text;
        int first, last;  // 0: refused
    };
    const Case cases[] = {{"1-20", 1, 20}, {"7", 7, 7},  {"5-5", 5, 5}, {"20-1", 0, 0},  {"0-3", 0, 0},
                          {"1-", 0, 0},    {"-3", 0, 0}, {"a-b", 0, 0}, {"1-2-3", 0, 0}, {"", 0, 0}};
    for (const Case& c : cases) {
        const auto range = ParseBotLevelRange(c.text);
        if (c.first == 0) {
            EXPECT_FALSE(range) << c.text;
            continue;
        }
        ASSERT_TRUE(range) << c.text;
        EXPECT_EQ(range->first, c.first) << c.text;
        EXPECT_EQ(range->last, c.last) << c.text;
    }
}

TEST(BotLevelRangeTest, NamesTheFirstShippedLevelThatIsMissing) {
    std::string error;
    EXPECT_TRUE(ShippedBotLevels({1, 3}, CHAINFALL_SOURCE_ASSETS, error));
    EXPECT_FALSE(ShippedBotLevels({1, 100000}, CHAINFALL_SOURCE_ASSETS, error));
    EXPECT_NE(error.find("there is no level "), std::string::npos) << error;
}

TEST(BotReportTest, CsvHasTheDocumentedColumnsAndFixedDecimals) {
    BotLevelStats s;
    s.level = 12;
    s.plays = 200;
    s.wins = 51;
    s.passRate = 0.255;
    s.meanMovesLeft = 1.5;
    s.meanStars = 0.6;
    s.meanScore = 2345.25;
    s.meanReshuffles = 0.125;
    s.meanTurns = 19.75;
    s.secondsPerPlay = 41.2;
    EXPECT_EQ(Csv({s}),
              "level,plays,wins,passRate,meanMovesLeft,meanStars,meanScore,meanReshuffles,meanTurns,"
              "secondsPerPlay\n"
              "12,200,51,0.2550,1.500,0.600,2345.2,0.125,19.750,41.200\n");
}

TEST(BotProgressTest, TellsLevelsDoneRateAndTimeLeft) {
    EXPECT_EQ(BotProgressLine::Text({3, 20, 400, 2000}, 2.0), "levels 3/20, 200 plays/s, 0:08 left");
    EXPECT_EQ(BotProgressLine::Text({0, 600, 0, 60000}, 0.0), "levels 0/600, 0 plays/s, time left unknown");
    EXPECT_EQ(BotProgressLine::Text({10, 600, 1000, 60000}, 10.0), "levels 10/600, 100 plays/s, 9:50 left");
    EXPECT_EQ(BotProgressLine::Text({1, 600, 100, 60000}, 10.0), "levels 1/600, 10 plays/s, 1:39:50 left");
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// One point per level, coloured by whether it is in its band; the band one shape behind them;
// labelled axes; outside text escaped.
TEST(BotChartTest, DrawsAPointPerLevelOverTheTargetBand) {
    std::vector<BotLevelStats> stats;
    for (int level = 1; level <= 600; ++level) {
        BotLevelStats s;
        s.level = level;
        s.passRate = level == 30 ? 0.99 : TargetBand(level).target;  // level 30 is a hard one
        stats.push_back(s);
    }
    const std::string svg = DifficultyChart(stats, "Pass rate <greedy> & co");
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("</svg>\n"), std::string::npos);
    EXPECT_EQ(Count(svg, "<circle"), 600u + 2) << "a point per level, two in the legend";
    EXPECT_EQ(Count(svg, "fill=\"#d4452b\""), 1u + 1) << "one level outside its band, and the legend's";
    EXPECT_EQ(Count(svg, "fill=\"#bfe3c4\""), 1u + 1) << "the band, and the legend's";
    EXPECT_NE(svg.find(">Pass rate &lt;greedy&gt; &amp; co</text>"), std::string::npos);
    for (const char* label : {">level</text>", ">pass rate</text>", ">0%</text>", ">100%</text>", ">1</text>",
                              ">600</text>", ">300</text>"})
        EXPECT_NE(svg.find(label), std::string::npos) << label;
    EXPECT_EQ(svg, DifficultyChart(stats, "Pass rate <greedy> & co"))
        << "the same numbers give the same bytes";
}

TEST(SvgWriterTest, WritesShortNumbersAndEscapesText) {
    EXPECT_EQ(SvgWriter::Number(12), "12");
    EXPECT_EQ(SvgWriter::Number(0.5), "0.5");
    EXPECT_EQ(SvgWriter::Number(1.0 / 3), "0.33");
    EXPECT_EQ(SvgWriter::Number(-0.001), "0");
    EXPECT_EQ(SvgWriter::Escape("a<b & \"c\">"), "a&lt;b &amp; &quot;c&quot;&gt;");
}

}  // namespace
}  // namespace chainfall
