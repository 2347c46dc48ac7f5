#include <gtest/gtest.h>
#include <iostream>
#include "systems/booster_scene.h"
namespace chainfall {
TEST(BoosterDebug, Trace) {
    testing::BoosterScene scene({"22222", "11111", "22211", "33333", "44444"}, testing::NoNewBoosters());
    scene.MakeBooster(2, 3, BoosterType::Vertical);
    scene.MakeBooster(4, 3, BoosterType::Vertical);
    scene.Swipe({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {3, 2}});
    for (int f = 0; f < 90; ++f) {
        auto& e = scene.Entities();
        std::cout << f << " knife " << GameState::IsKnifeCutting << " grav " << e.Count<ApplyGravityData>() << " fill " << e.Count<FillEmptySlotsData>()
                  << " tag " << e.Count<GravityTag>() << " chk " << e.Count<CheckGravityTag>()
                  << " req " << e.Count<ResolveBoostersData>() << " armed " << e.Count<PendingBoosterData>()
                  << " boosting " << GameState::IsBoosting << " fired " << scene.trace.Count("Booster") << " falls " << scene.trace.Count("TileFalling") << "\n";
        scene.rt.Step();
    }
}
}
