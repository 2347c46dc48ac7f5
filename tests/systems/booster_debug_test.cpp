/*
 * Prints the counts of booster requests, armed boosters and firings for each system observed in
 * frames 50 to 60 after a swipe; it asserts nothing.
 */
#include <gtest/gtest.h>
#include <iostream>
#include "systems/booster_scene.h"
namespace chainfall {
TEST(BoosterDebug, Trace) {
    testing::BoosterScene scene({"22222", "11111", "22211", "33333", "44444"}, testing::NoNewBoosters());
    scene.MakeBooster(2, 3, BoosterType::Vertical);
    scene.MakeBooster(4, 3, BoosterType::Vertical);
    scene.Swipe({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {3, 2}});
    int frame = 0;
    // The observer captures frame by reference, so it follows the loop below.
    scene.world.SetRunObserver([&](const platform::SystemBase& s) {
        if (frame >= 50 && frame <= 60) std::cout << frame << " " << s.Name() << " req " << scene.Entities().Count<ResolveBoostersData>() << " armed " << scene.Entities().Count<PendingBoosterData>() << " fired " << scene.trace.Count("Booster") << "\n";
    });
    for (; frame < 62; ++frame) scene.rt.Step();
}
}
