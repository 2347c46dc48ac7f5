#pragma once

#include <array>
#include <map>
#include <vector>

#include "board/board_enums.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/scene/object_template.h"
#include "pools/object_pool_item.h"

namespace chainfall::platform {
class GameObject;
}

namespace chainfall {

class ObjectPool;

// Hands out one-shot effects: destruction particles per board kind, the booster blast, the
// selection line and sparkle. Each effect gives itself back to its pool when it has played.
class ParticlePools : public platform::Component {
public:
    std::vector<ColorTilePool> _colorTilePools;
    std::vector<SlotPool> _slotPools;
    std::vector<BlockerPool> _blockerPools;
    std::vector<CollectiblePool> _collectiblePools;
    std::array<platform::Color, kNumColors> colors{};  // selection line and sparkle colour per tile colour
    ObjectPool* boosterEffectPool = nullptr;
    ObjectPool* selectionLinePool = nullptr;
    ObjectPool* selectionParticlePool = nullptr;
    ObjectPool* knifeSlashPool = nullptr;
    platform::ObjectTemplate crusher, bomb, knife1, knife2;

    // Fills every effect pool up front.
    void Initialize();
    // One tile effect per cell for each colour the board draws: a clear of a whole colour, or a
    // blast over a whole board, then takes its effects without making any mid-turn.
    void PrepareColorTileParticles(const std::vector<ColorTileType>& colors, int cells);

    // Configuration errors (std::out_of_range) for a kind without a pool.
    platform::GameObject& GetColorTileParticles(ColorTileType type);
    platform::GameObject& GetBlockerParticles(BlockerType type);
    platform::GameObject& GetCollectibleParticles(CollectibleType type);
    // Null when that floor kind shows no effect.
    platform::GameObject* GetSlotParticles(SlotType type);
    platform::Color GetColorTile(ColorTileType type) const { return colors[size_t(type)]; }

    ObjectPool* BoosterEffectPool() const { return boosterEffectPool; }
    ObjectPool* SelectionLinePool() const { return selectionLinePool; }
    ObjectPool* SelectionParticlePool() const { return selectionParticlePool; }
    ObjectPool* KnifeSlashPool() const { return knifeSlashPool; }
    const platform::ObjectTemplate& Crusher() const { return crusher; }
    const platform::ObjectTemplate& Bomb() const { return bomb; }
    const platform::ObjectTemplate& Knife1() const { return knife1; }
    const platform::ObjectTemplate& Knife2() const { return knife2; }

protected:
    void OnEnable() override;

private:
    std::map<ColorTileType, ObjectPool*> _dicColorTilePools;
    std::map<SlotType, ObjectPool*> _dicSlotPools;
    std::map<BlockerType, ObjectPool*> _dicBlockerPools;
    std::map<CollectibleType, ObjectPool*> _dicCollectiblePools;
};

}  // namespace chainfall
