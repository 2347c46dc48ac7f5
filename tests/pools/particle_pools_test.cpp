/*
 * Checks that the particle pools hand out an effect for the piece kinds asked for, and that a
 * taken effect plays at its new position and then goes back without help. The fixture creates the
 * pools in a headless scene and initializes them before a test body runs.
 */
#include "pools/particle_pools.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/runtime/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/scene/particle_burst.h"
#include "pools/board_pools_setup.h"

namespace chainfall {
namespace {

class ParticlePoolsTest : public ::testing::Test {
protected:
    void SetUp() override { pools.Initialize(); }

    platform::Runtime rt{std::make_unique<platform::HeadlessBackend>(), {}};
    // Declared after rt because its initializer needs rt's scene, and members are constructed in
    // the order of declaration.
    ParticlePools& pools = CreateParticlePools(rt.CurrentScene());
};

// An effect is moved into place after it is taken, plays there and then returns by itself.
TEST_F(ParticlePoolsTest, AnEffectPlaysWhereItWasPutAndReturnsItself) {
    platform::GameObject& effect = pools.GetColorTileParticles(ColorTileType::Color3);
    effect.GetTransform().SetPosition({2, 3, 0});
    // The first particles must appear around the new position, so the move has to come before this
    // step.
    rt.Step();
    auto* burst = effect.GetComponent<platform::ParticleBurst>();
    ASSERT_TRUE(burst->IsPlaying());
    EXPECT_NEAR(burst->Particles()[0].Position.x, 2, 0.2);
    rt.RunSeconds(2.1f);
    EXPECT_FALSE(effect.ActiveSelf());
}

TEST_F(ParticlePoolsTest, EveryKindHasAnEffectExceptPlainFloor) {
    // A null pointer means the slot has no effect, so callers must test the result before using
    // it.
    EXPECT_EQ(pools.GetSlotParticles(SlotType::Normal), nullptr);
    EXPECT_NE(pools.GetSlotParticles(SlotType::Cage), nullptr);
    EXPECT_NO_THROW(pools.GetBlockerParticles(BlockerType::Jam));
    EXPECT_NO_THROW(pools.GetCollectibleParticles(CollectibleType::Cupcake));
    EXPECT_NE(pools.BoosterEffectPool(), nullptr);
    EXPECT_TRUE(pools.Knife1() && pools.Knife2() && pools.Crusher() && pools.Bomb());
    EXPECT_EQ(pools.GetColorTile(ColorTileType::Color1), pools.colors[0]);
}

}  // namespace
}  // namespace chainfall
