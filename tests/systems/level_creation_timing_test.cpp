#include <gtest/gtest.h>

#include "systems/level_creation_support.h"

namespace chainfall {
namespace {

// The board is built in the frame of the event; the first move search is asked for 2 s later.
TEST(LevelCreationTiming, FirstMatchEndEventComesTwoSecondsAfterTheBoard) {
    testing::CreationScene scene;
    scene.Start(3);  // built in this frame
    ASSERT_EQ(scene.Cells().TileEntities.size(), 81u);
    int frames = 0;
    while (scene.Entities().Count<MatchEndEvent>() == 0 && frames < 600) {
        scene.rt.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 120);  // 2 s at 1/60 s
    EXPECT_EQ(scene.Entities().Count<MatchEndEvent>(), 1u);
    scene.rt.RunSeconds(3);
    EXPECT_EQ(scene.Entities().Count<MatchEndEvent>(), 1u);  // once per creation
}

TEST(LevelCreationTiming, AKilledAnnouncementNeverArrives) {
    testing::CreationScene scene;
    scene.Start(3);
    scene.system.MatchEndSequence().Kill();
    scene.rt.RunSeconds(3);
    EXPECT_EQ(scene.Entities().Count<MatchEndEvent>(), 0u);
}

}  // namespace
}  // namespace chainfall
