#pragma once

// A headless in-level scene with the board pools, the board camera and the level creation system,
// reading level records from tests/fixtures/creation.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/board_data.h"
#include "board/level_data.h"
#include "board/level_session.h"
#include "platform/assets/asset_loader.h"
#include "platform/ecs/world.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/camera.h"
#include "pools/board_pools_setup.h"
#include "pools/color_draw.h"
#include "pools/tile_pools.h"
#include "systems/board_framing.h"
#include "systems/level_creation_system.h"

namespace chainfall::testing {

class CreationScene {
public:
    explicit CreationScene(platform::Vec2 screen = {1080, 1920})
        : rt(std::make_unique<platform::HeadlessBackend>(screen), Services()),
          pools(CreateTilePools(rt.CurrentScene())),
          camera(CreateBoardCamera(rt.CurrentScene())),
          system(rt.GetWorld().AddSystem<LevelCreationSystem>(platform::SystemPass::Simulation,
                                                              "LevelCreationSystem")) {}

    // Level start as the in-level screen does it: pools, systems, then the create-level event,
    // and one frame for the board to be built.
    void Start(int level, int extraMoves = 0) {
        auto record = rt.Assets().Load<LevelData>("Levels/" + std::to_string(level));
        ASSERT_TRUE(record) << "fixture level " << level;
        pools.Initialize(*record);
        LevelSession::Start(rt.GetWorld(), *record, extraMoves).Scene = {&pools, nullptr, &camera};
        system.Initialize();
        Entities().CreateEntity(CreateLevelEvent{level});
        rt.Step();
    }
    // Stores the colour draw the start popup would have made.
    void StoreDraw(const std::vector<ColorTileType>& draw) { ColorDraw::Store(rt.Prefs(), draw); }

    platform::EntityManager& Entities() { return rt.GetWorld().Entities(); }
    LevelSession& Session() { return *LevelSession::Of(rt.GetWorld()); }
    BoardCells& Cells() { return Session().Board; }
    platform::Entity Cell(int idx) { return Cells().TileEntities[size_t(idx)]; }

    platform::Runtime rt;
    TilePools& pools;
    platform::Camera& camera;
    LevelCreationSystem& system;

private:
    static platform::RuntimeServices Services() {
        platform::RuntimeServices services;
        services.assets = std::make_unique<platform::AssetLoader>(CHAINFALL_TEST_FIXTURES "/creation");
        return services;
    }
};

}  // namespace chainfall::testing
