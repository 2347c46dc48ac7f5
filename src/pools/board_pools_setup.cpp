/*
 * Builds the objects that keep a level's board visuals, effects and goal pictures ready for use.
 * The two pool builders share one path: an inactive root is created, templates are turned into
 * pools on child objects, the lists and fields of the component on the root are filled, and the
 * root is switched on. The sprite list needs no such order, as it only pairs kinds with pictures.
 * Kinds are walked as plain integers cast to their enums, so the ranges used here decide which
 * kinds get an entry.
 */
#include "pools/board_pools_setup.h"

#include <string>

#include "platform/scene/border_outline.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "pools/board_templates.h"
#include "pools/effect_templates.h"
#include "pools/object_pool.h"
#include "pools/particle_pools.h"
#include "pools/tile_pools.h"
#include "pools/tile_sprite_list.h"

namespace chainfall {
namespace {

using platform::GameObject;

// How many of each are made up front; pools grow past these when a board needs more.
constexpr int kTilesPerColor = 16;
constexpr int kSlotsPerKind = 4;
constexpr int kBlockersPerKind = 4;
constexpr int kCollectiblesPerKind = 2;
constexpr int kBackgroundSquares = 41;
// Per kind for the piece bursts, and also the starting size of the single booster blast pool.
constexpr int kEffectsPerKind = 4;
constexpr int kSelectionPieces = 12;
constexpr int kKnifeSlashes = 16;  // the cells of the large knife

// Upper bounds of loops that cast each integer from the first kind up to the count minus one. They
// must match the enums: a kind whose value lies past the end gets no pool and no picture.
constexpr int kSlotKinds = 18;
constexpr int kBlockerKinds = 8;
constexpr int kCollectibleKinds = 3;

// Each pool lives on its own child of the parent, so the returned reference belongs to that child
// and the lists only borrow its address.
ObjectPool& AddPool(GameObject& parent, platform::ObjectTemplate objectTemplate, int initialSize) {
    // The name is read here, before the next statement moves the template away.
    GameObject& holder = parent.CreateChild("Pool_" + objectTemplate.Name);
    return holder.AddComponent<ObjectPool>(std::move(objectTemplate), initialSize);
}

// One pool for each kind numbered first to end - 1, made from that kind's template.
template <class Kind>
void AddKindPools(std::vector<ObjectPoolItem<Kind>>& items, GameObject& root, int first, int end,
                  platform::ObjectTemplate (*makeTemplate)(Kind), int initialSize) {
    // Entries follow the numbering, but the index equals the kind only when first is 0: with first
    // = 1, kind 1 sits at index 0.
    for (int k = first; k < end; ++k)
        items.push_back({Kind(k), &AddPool(root, makeTemplate(Kind(k)), initialSize)});
}

// The pool object is assembled inactive and switched on last: activation builds the lookups.
GameObject& InactiveRoot(platform::Scene& scene, const char* name) {
    GameObject& root = scene.CreateObject(name);
    root.SetActive(false);
    return root;
}

// A separate root object of the scene rather than a child of the pool root, so switching that root
// off and on does not touch it.
platform::BorderOutline& CreateBorderTerrain(platform::Scene& scene) {
    GameObject& border = scene.CreateObject("BorderTerrain");
    // A point at 25 in the outline's own space lands 2.5 world units from the object.
    border.GetTransform().LocalScale = {0.1f, 0.1f, 1};  // the outline's points are world units x 10
    auto& outline = border.AddComponent<platform::BorderOutline>();
    outline.Thickness = 1.0f;
    return outline;
}

void AddBoardObjectPools(TilePools& pools, GameObject& root) {
    AddKindPools(pools._colorTilePools, root, 0, kNumColors, BoardTemplates::ColorTile, kTilesPerColor);
    // Every slot kind gets an entry, with a null pool where the floor has no visual, so readers of
    // this list must expect null.
    for (int s = 0; s < kSlotKinds; ++s) {
        const auto kind = SlotType(s);
        ObjectPool* pool = BoardTemplates::HasFloorVisual(kind)
                               ? &AddPool(root, BoardTemplates::Slot(kind), kSlotsPerKind)
                               : nullptr;
        pools._slotPools.push_back({kind, pool});
    }
    // Block pins tiles in place and has no visual of its own.
    AddKindPools(pools._blockerPools, root, 1, kBlockerKinds, BoardTemplates::Blocker, kBlockersPerKind);
    AddKindPools(pools._collectiblePools, root, 0, kCollectibleKinds, BoardTemplates::Collectible,
                 kCollectiblesPerKind);
}

}  // namespace

TilePools& CreateTilePools(platform::Scene& scene) {
    GameObject& root = InactiveRoot(scene, "TilePools");
    auto& pools = root.AddComponent<TilePools>();
    AddBoardObjectPools(pools, root);
    pools.lightBackgroundTilePool =
        &AddPool(root, BoardTemplates::BackgroundSquare(true), kBackgroundSquares);
    pools.darkBackgroundTilePool =
        &AddPool(root, BoardTemplates::BackgroundSquare(false), kBackgroundSquares);
    // Starts empty, so the first hole image taken makes the pool grow.
    pools.holeImageTilePool = &AddPool(root, BoardTemplates::HoleImage(), 0);
    // The arrow and the three overlays are kept as bare templates: no instance is made for them
    // here.
    pools.arrowDown = BoardTemplates::ArrowDown();
    pools._borderTerrain = &CreateBorderTerrain(scene);
    pools.vinesUI = BoardTemplates::Overlay(VinesCageType::Vines);
    pools.cageUI = BoardTemplates::Overlay(VinesCageType::Cage);
    pools.jellyUI = BoardTemplates::Overlay(VinesCageType::Jelly);
    // Must come after every list is filled, since the lookups are built from what the lists hold
    // at this moment.
    root.SetActive(true);
    return pools;
}

ParticlePools& CreateParticlePools(platform::Scene& scene) {
    GameObject& root = InactiveRoot(scene, "ParticlePools");
    auto& pools = root.AddComponent<ParticlePools>();
    AddKindPools(pools._colorTilePools, root, 0, kNumColors, EffectTemplates::ColorTileParticles,
                 kEffectsPerKind);
    // Indexed by the colour's number, so the array needs room for kNumColors entries.
    for (int c = 0; c < kNumColors; ++c)
        pools.colors[size_t(c)] = EffectTemplates::TileColor(ColorTileType(c));
    // The floor test is not applied here: Vines, Cage and Jelly have no floor pool but do burst
    // when broken. Only kind 0 is left out.
    AddKindPools(pools._slotPools, root, 1, kSlotKinds, EffectTemplates::SlotParticles, kEffectsPerKind);
    // Starts at 0, unlike the blocker visuals, so blocker kind 0 has an effect pool although it
    // has no visual pool.
    AddKindPools(pools._blockerPools, root, 0, kBlockerKinds, EffectTemplates::BlockerParticles,
                 kEffectsPerKind);
    AddKindPools(pools._collectiblePools, root, 0, kCollectibleKinds, EffectTemplates::CollectibleParticles,
                 kEffectsPerKind);
    pools.boosterEffectPool = &AddPool(root, EffectTemplates::BoosterBlast(), kEffectsPerKind);
    pools.selectionLinePool = &AddPool(root, EffectTemplates::SelectionLine(), kSelectionPieces);
    pools.selectionParticlePool = &AddPool(root, EffectTemplates::SelectionSparkle(), kSelectionPieces);
    pools.knifeSlashPool = &AddPool(root, EffectTemplates::KnifeSlash(), kKnifeSlashes);
    pools.crusher = EffectTemplates::Crusher();
    pools.bomb = EffectTemplates::Bomb();
    pools.knife1 = EffectTemplates::Knife(false);
    pools.knife2 = EffectTemplates::Knife(true);
    root.SetActive(true);
    return pools;
}

TileSpriteList& CreateTileSpriteList(platform::Scene& scene) {
    auto& list = scene.CreateObject("TileSpriteList").AddComponent<TileSpriteList>();
    for (int c = 0; c < kNumColors; ++c)
        list.colorTileSprs.push_back(
            {ColorTileType(c), FindSprite("tile_" + std::string(ToString(ColorTileType(c))))});
    // Goal pictures exist for every floor kind, including those drawn only as an overlay.
    for (int s = 0; s < kSlotKinds; ++s) {
        const auto kind = SlotType(s);
        // Normal also lacks a floor visual but has no overlay either, so it is excluded and keeps
        // the slot_ prefix. Vines gives true and takes the overlay_ prefix, while an ice floor
        // gives false and takes slot_.
        const bool overlayOnly = !BoardTemplates::HasFloorVisual(kind) && kind != SlotType::Normal;
        const std::string name = overlayOnly ? "overlay_" : "slot_";
        list.slotSprs.push_back({kind, FindSprite(name + std::string(ToString(kind)))});
    }
    // Includes kind 0, which the visual pools skip. As in the other lists, a picture that is not
    // found is stored as null and its entry stays.
    for (int b = 0; b < kBlockerKinds; ++b)
        list.blockerTileSprs.push_back(
            {BlockerType(b), FindSprite("blocker_" + std::string(ToString(BlockerType(b))))});
    for (int k = 0; k < kCollectibleKinds; ++k)
        list.collectibleTileSprs.push_back(
            {CollectibleType(k), FindSprite("collectible_" + std::string(ToString(CollectibleType(k))))});
    return list;
}

}  // namespace chainfall
