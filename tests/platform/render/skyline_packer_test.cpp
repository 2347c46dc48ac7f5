#include "platform/render/skyline_packer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chainfall::platform {
namespace {

struct Placed {
    int X, Y, Width, Height;
};

bool Overlap(const Placed& a, const Placed& b, int gap) {
    return a.X < b.X + b.Width + gap && b.X < a.X + a.Width + gap && a.Y < b.Y + b.Height + gap &&
           b.Y < a.Y + a.Height + gap;
}

struct PackCase {
    std::string Name;
    int PageWidth, PageHeight, Gap;
    std::vector<std::pair<int, int>> Rects;  // in insertion order
    int ExpectPlaced;                        // the rest find no room
};

class SkylinePackerCases : public ::testing::TestWithParam<PackCase> {};

// Whatever the sizes and order: every placed rectangle is on the page, none comes within the
// gap of another, and a rectangle is refused only when the page is really full for it.
TEST_P(SkylinePackerCases, PlacesWithinThePageWithoutOverlapOrGapViolation) {
    const PackCase& c = GetParam();
    SkylinePacker packer(c.PageWidth, c.PageHeight, c.Gap);
    std::vector<Placed> placed;
    for (auto [w, h] : c.Rects) {
        if (auto spot = packer.Insert(w, h)) {
            Placed rect{spot->X, spot->Y, w, h};
            EXPECT_GE(rect.X, 0);
            EXPECT_GE(rect.Y, 0);
            EXPECT_LE(rect.X + w, c.PageWidth);
            EXPECT_LE(rect.Y + h, c.PageHeight);
            for (const Placed& other : placed)
                EXPECT_FALSE(Overlap(rect, other, c.Gap)) << w << "x" << h << " at " << rect.X << ","
                                                          << rect.Y << " meets " << other.X << "," << other.Y;
            placed.push_back(rect);
        }
    }
    EXPECT_EQ(int(placed.size()), c.ExpectPlaced);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SkylinePackerCases,
    ::testing::Values(
        PackCase{"exact_fit_no_gap", 100, 100, 0, {{50, 50}, {50, 50}, {50, 50}, {50, 50}, {1, 1}}, 4},
        PackCase{"gap_fits_at_the_edge", 102, 102, 2, {{50, 50}, {50, 50}, {50, 50}, {50, 50}, {50, 50}}, 4},
        PackCase{"gap_takes_room", 100, 100, 2, {{50, 50}, {50, 50}}, 1},
        PackCase{"tall_then_short", 100, 100, 2, {{40, 100}, {58, 30}, {58, 30}, {58, 30}, {58, 30}}, 4},
        PackCase{"too_big_or_empty", 64, 64, 2, {{65, 10}, {10, 65}, {0, 5}, {5, 0}, {64, 64}}, 1},
        PackCase{"many_mixed",
                 256,
                 256,
                 2,
                 {{30, 70},
                  {90, 20},
                  {12, 12},
                  {64, 64},
                  {100, 8},
                  {7, 90},
                  {33, 33},
                  {50, 10},
                  {10, 50},
                  {80, 40},
                  {25, 25},
                  {25, 25},
                  {25, 25},
                  {120, 15},
                  {5, 5}},
                 15}),
    [](const auto& info) { return info.param.Name; });

// The space under a short rectangle placed beside a tall one is used by the next ones, where
// rows as tall as their first rectangle would leave it empty.
TEST(SkylinePacker, FillsTheRoomUnderAShortRectangleBesideATallOne) {
    SkylinePacker packer(100, 100, 0);
    ASSERT_TRUE(packer.Insert(50, 100));  // tall, on the left
    auto shortOne = packer.Insert(50, 40);
    ASSERT_TRUE(shortOne);
    EXPECT_EQ(shortOne->X, 50);
    EXPECT_EQ(shortOne->Y, 0);
    auto under = packer.Insert(50, 60);
    ASSERT_TRUE(under) << "the room under the short one is free";
    EXPECT_EQ(under->X, 50);
    EXPECT_EQ(under->Y, 40);
    EXPECT_FALSE(packer.Insert(1, 1)) << "the page is full";
}

}  // namespace
}  // namespace chainfall::platform
