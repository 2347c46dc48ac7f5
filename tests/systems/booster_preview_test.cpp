/*
 * Checks the booster picture that a chain's last tile shows while the chain is still being drawn,
 * and that it disappears on release. Drag presses and moves without releasing, so a test can look
 * at the open chain. Shown gives the kind displayed on one cell and Markers the cells that display
 * one, while the BoosterData count tells a mere picture from a real booster.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "systems/booster_scene.h"

namespace chainfall {
namespace {

using testing::BoosterScene;
using testing::Cells;
using testing::Thresholds;

// Three rows of one colour leave room for a chain to turn in any direction.
const std::vector<std::string> kOneColour = {"11111", "11111", "11111", "22222"};

// The chain needs at least one cell, because its front is read before the loop.
void Drag(BoosterScene& scene, const Cells& chain) {
    scene.Press(chain.front().first, chain.front().second);
    for (size_t i = 1; i < chain.size(); ++i) scene.DragTo(chain[i].first, chain[i].second);
}

TEST(BoosterPreview, TheLastTileShowsWhatTheChainWouldEarnAlongItsLastStep) {
    // A diagonal step to the right is expected as DiagonalLeft both downwards, (2, 0) to (3, 1),
    // and upwards, (2, 2) to (3, 1); the step to the left, (1, 0) to (0, 1), as DiagonalRight.
    const std::vector<std::pair<Cells, BoosterType>> cases = {
        {{{0, 0}, {1, 0}, {2, 0}}, BoosterType::Normal},
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, BoosterType::Horizontal},
        {{{0, 0}, {1, 0}, {1, 1}, {1, 2}}, BoosterType::Vertical},
        {{{0, 0}, {1, 0}, {2, 0}, {3, 1}}, BoosterType::DiagonalLeft},
        {{{0, 2}, {1, 2}, {2, 2}, {3, 1}}, BoosterType::DiagonalLeft},
        {{{3, 0}, {2, 0}, {1, 0}, {0, 1}}, BoosterType::DiagonalRight},
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}}, BoosterType::Cross},
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {3, 1}, {2, 1}}, BoosterType::Star},
    };
    for (const auto& [chain, kind] : cases) {
        SCOPED_TRACE(std::to_string(chain.size()) + " tiles, " + std::string(ToString(kind)));
        BoosterScene scene(kOneColour, Thresholds(4, 6, 8));
        Drag(scene, chain);
        const auto [x, y] = chain.back();
        EXPECT_EQ(scene.Shown(x, y), kind);
        EXPECT_EQ(scene.Markers().size(), kind == BoosterType::Normal ? 0u : 1u) << "only on the last tile";
        EXPECT_EQ(scene.Count<BoosterData>(), 0u) << "a picture only";
    }
}

TEST(BoosterPreview, AStepBackMovesThePreviewBackAndKeepsItsDirection) {
    BoosterScene scene(kOneColour, Thresholds(4, 6, 8));
    Drag(scene, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}});
    EXPECT_EQ(scene.Shown(3, 1), BoosterType::Vertical);
    scene.DragTo(3, 0);  // back: the undone step's direction stays
    // Four tiles still reach the threshold. Worked out from the remaining chain, the last step (2,
    // 0) to (3, 0) would give Horizontal instead.
    EXPECT_EQ(scene.Shown(3, 0), BoosterType::Vertical);
    EXPECT_EQ(scene.Markers(), (Cells{{3, 0}}));
    scene.DragTo(2, 0);
    EXPECT_TRUE(scene.Markers().empty()) << "three tiles earn nothing";
}

// A booster at the end of the chain keeps showing its own kind, and no other tile shows one.
TEST(BoosterPreview, NeverOnATileThatIsAlreadyABooster) {
    BoosterScene scene(kOneColour, Thresholds(4, 6, 8));
    scene.MakeBooster(3, 0, BoosterType::Vertical);
    // Four tiles ending sideways would preview Horizontal, which must not cover the booster's own
    // Vertical.
    Drag(scene, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    EXPECT_EQ(scene.Shown(3, 0), BoosterType::Vertical);
    EXPECT_EQ(scene.Markers(), (Cells{{3, 0}}));
    scene.DragTo(2, 0);
    scene.DragTo(3, 0);
    EXPECT_EQ(scene.Shown(3, 0), BoosterType::Vertical) << "stepping back off it does not hide it";
}

TEST(BoosterPreview, GoneAfterReleaseWhetherOrNotTheChainIsDestroyed) {
    {
        BoosterScene scene(kOneColour, Thresholds(2, 6, 8));
        Drag(scene, {{0, 0}, {1, 0}});
        // The preview must be there first, or its absence after the release would prove nothing.
        ASSERT_EQ(scene.Shown(1, 0), BoosterType::Horizontal);
        scene.Release();  // too short to destroy: the tile stays, its preview goes
        EXPECT_NE(scene.VisualAt(1, 0), nullptr);
        EXPECT_TRUE(scene.Markers().empty());
    }
    {
        BoosterScene scene(kOneColour, Thresholds(4, 6, 8));
        Drag(scene, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
        scene.Release();
        EXPECT_TRUE(scene.Markers().empty()) << "the booster itself comes with the fall";
        ASSERT_TRUE(scene.Settle());
        EXPECT_EQ(scene.Markers(), (Cells{{3, 0}}));
    }
}

}  // namespace
}  // namespace chainfall
