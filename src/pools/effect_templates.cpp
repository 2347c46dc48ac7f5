#include "pools/effect_templates.h"

#include <string>

#include "art/palette.h"
#include "platform/scene/animator.h"
#include "platform/scene/game_object.h"
#include "platform/scene/particle_burst.h"
#include "platform/scene/sprite_renderer.h"
#include "pools/board_templates.h"
#include "pools/object_pool.h"
#include "pools/particle_effect.h"
#include "systems/selection_line.h"

namespace chainfall {
namespace {

using platform::Color;
using platform::GameObject;

struct BurstLook {
    Color color = Color::White();
    int count = 12;
    float speed = 3.f;
    float size = 0.22f;
    float life = 0.5f;
};

ObjectTemplate Burst(std::string name, BurstLook look, float autoKillDelay = 2.0f) {
    return {std::move(name), [look, autoKillDelay](GameObject& go) {
                auto& burst = go.AddComponent<platform::ParticleBurst>();
                burst.StartColor = look.color;
                burst.sprite = FindSprite("particle");
                burst.Count = look.count;
                burst.Speed = look.speed;
                burst.Size = look.size;
                burst.Lifetime = look.life;
                go.AddComponent<ParticleEffect>();
                go.AddComponent<AutoKillPooled>().Delay = autoKillDelay;
            }};
}

Color SlotColor(SlotType type) {
    if (IsJellyKind(type) || type == SlotType::Jelly2 || type == SlotType::Jelly3) return Palette::Jelly;
    if (IsVinesKind(type)) return Palette::Leaf;
    if (IsCageKind(type)) return Palette::Metal;
    return Palette::Ice;
}

Color BlockerColor(BlockerType type) {
    switch (type) {
        case BlockerType::Wood:
        case BlockerType::Wood2:
        case BlockerType::Wood3:
            return Palette::Wood;
        case BlockerType::Jam:
            return Palette::Jam;
        default:
            return Palette::Stone;
    }
}

ObjectTemplate Picture(std::string name, std::string sprite, int sortingOrder) {
    return {std::move(name), [sprite = std::move(sprite), sortingOrder](GameObject& go) {
                go.AddComponent<platform::SpriteRenderer>(FindSprite(sprite), sortingOrder);
                go.AddComponent<platform::Animator>();
            }};
}

}  // namespace

Color EffectTemplates::TileColor(ColorTileType color) {
    return Palette::Tiles[size_t(color)];
}

ObjectTemplate EffectTemplates::ColorTileParticles(ColorTileType color) {
    return Burst("TileParticles_" + std::string(ToString(color)), {.color = TileColor(color)});
}

ObjectTemplate EffectTemplates::SlotParticles(SlotType type) {
    return Burst("SlotParticles_" + std::string(ToString(type)), {.color = SlotColor(type), .count = 10});
}

ObjectTemplate EffectTemplates::BlockerParticles(BlockerType type) {
    return Burst("BlockerParticles_" + std::string(ToString(type)),
                 {.color = BlockerColor(type), .count = 14, .size = 0.28f});
}

ObjectTemplate EffectTemplates::CollectibleParticles(CollectibleType type) {
    return Burst("CollectibleParticles_" + std::string(ToString(type)),
                 {.color = Palette::Gold, .count = 16, .speed = 4.f});
}

ObjectTemplate EffectTemplates::BoosterBlast() {
    return Burst("BoosterBlast",
                 {.color = Palette::Gold, .count = 24, .speed = 6.f, .size = 0.3f, .life = 0.6f});
}

ObjectTemplate EffectTemplates::SelectionLine() {
    return {"SelectionLine", [](GameObject& go) {
                go.AddComponent<platform::SpriteRenderer>(FindSprite("selection_line"),
                                                          BoardSorting::Overlay);
                go.AddComponent<chainfall::SelectionLine>();
            }};
}

ObjectTemplate EffectTemplates::SelectionSparkle() {
    return Burst("SelectionSparkle", {.count = 6, .speed = 1.5f, .size = 0.15f, .life = 0.4f}, 1.0f);
}

ObjectTemplate EffectTemplates::Crusher() {
    return Picture("Crusher", "crusher", 40);
}

ObjectTemplate EffectTemplates::Bomb() {
    return Picture("Bomb", "bomb", 40);
}

ObjectTemplate EffectTemplates::Knife(bool large) {
    return Picture(large ? "Knife2" : "Knife1", "knife", 40);
}

}  // namespace chainfall
