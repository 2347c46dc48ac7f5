/*
 * Checks that a seeded random source repeats its numbers, maps draws to ranges in a fixed way and
 * stays within bounds. Integer ranges exclude their upper end, while float ranges may reach it.
 * The seeds are fixed, so even the statistical check gives the same result on each run.
 */
#include "platform/services/random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

namespace chainfall::platform {
namespace {

std::vector<int> Draws(Random& random, int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(random.Range(0, 1000));
    return values;
}

TEST(RandomTest, ASeedAlwaysGivesTheSameNumbers) {
    Random first(42);
    Random second(42);
    EXPECT_EQ(Draws(first, 50), Draws(second, 50));

    Random other(43);
    Random reseeded(7);
    // This draw moves the engine on, so the match below shows that Seed discards the earlier
    // state.
    reseeded.Range(0, 10);
    reseeded.Seed(43);
    EXPECT_EQ(Draws(other, 50), Draws(reseeded, 50));
}

// mt19937 seeded with 1 first yields 1791095845; our mappings of that draw are fixed by hand here,
// so a change in the mapping (or a library-dependent one) shows up.
TEST(RandomTest, MappingsArePinnedToTheEngineOutput) {
    EXPECT_EQ(Random(1).Range(0, 10), 1791095845 % 10);
    // The draw modulo the width of 200 leaves 45, and adding the lower end gives -55.
    EXPECT_EQ(Random(1).Range(-100, 100), -100 + int(1791095845u % 200u));
    // Dividing by 2^32 - 1 lets the largest draw give exactly 1.
    EXPECT_FLOAT_EQ(Random(1).Value(), float(1791095845 / 4294967295.0));
    EXPECT_FLOAT_EQ(Random(1).Range(2.0f, 4.0f), float(2.0 + 2.0 * (1791095845 / 4294967295.0)));
}

TEST(RandomTest, IntegerRangesStayInBoundsAndCoverEveryValue) {
    Random random(5);
    std::array<int, 7> counts{};
    for (int i = 0; i < 70000; ++i) {
        const int value = random.Range(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
        ++counts[value + 3];
    }
    // 70000 draws over 7 values average 10000 each; 500 is more than five standard deviations.
    for (int count : counts) EXPECT_NEAR(count, 10000, 500);

    // An empty or reversed range returns its first argument, with no modulo by a zero or negative
    // width.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(9, 10), 9);
    // The width of this range doesn't fit in an int, so it must be computed in a wider or unsigned
    // type.
    for (int i = 0; i < 100; ++i) EXPECT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(RandomTest, FloatRangesStayInBounds) {
    Random random(9);
    for (int i = 0; i < 10000; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        const float ranged = random.Range(-1.5f, 2.5f);
        ASSERT_GE(ranged, -1.5f);
        ASSERT_LE(ranged, 2.5f);
    }
    EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
}

}  // namespace
}  // namespace chainfall::platform
