#include "pools/effect_templates.h"

#include <algorithm>
#include <string>

#include "art/color_math.h"
#include "art/palette.h"
#include "art/sprite_names.h"
#include "pieces/selection_line.h"
#include "platform/runtime/engine.h"
#include "platform/scene/animator.h"
#include "platform/scene/game_object.h"
#include "platform/scene/particle_burst.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/tween/ease.h"
#include "pools/board_templates.h"
#include "pools/object_pool.h"
#include "pools/particle_effect.h"

namespace chainfall {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec2;

// Effects draw over the board: pieces over the tiles, flashes just under the pieces.
constexpr int kPiecesSorting = 50;
constexpr int kFlashSorting = 45;
constexpr int kBeamSorting = 40;
constexpr int kGlowSorting = 3;  // under the tiles, over the floors
constexpr float KnifeSlashSeconds = 0.35f;

// A picture that changes size and fades each time its effect is taken from the pool, then
// holds its last look.
class SpriteFlash final : public platform::Behaviour {
public:
    Vec2 FromScale{1, 1}, ToScale{1, 1};
    float FromAlpha = 1, ToAlpha = 0;
    float Duration = 0.3f;
    Color Tint = Color::White();
    // Selection glows are tinted through their burst after they are taken, so they follow it.
    const platform::ParticleBurst* tintFrom = nullptr;

protected:
    void OnEnable() override {
        age = 0;
        Apply();
    }
    void Update(float deltaTime) override {
        age += deltaTime;
        // Its look alone changes: with nobody watching there is nothing to change.
        if (platform::Engine::Current().presentation) Apply();
    }

private:
    void Apply() {
        // Kept once found: an object never loses a component.
        if (!renderer) renderer = Object().GetComponent<platform::SpriteRenderer>();
        if (!renderer) return;
        // A finished flash holds its look: the ease at its end is exactly 1, without the power.
        const float done = std::min(age / Duration, 1.f);
        const float t = done < 1 ? platform::ApplyEase(platform::Ease::OutCubic, done) : 1.f;
        const Vec2 scale = FromScale + (ToScale - FromScale) * t;
        GetTransform().LocalScale = {scale.x, scale.y, 1};
        renderer->color = tintFrom ? tintFrom->StartColor : Tint;
        renderer->color.a = FromAlpha + (ToAlpha - FromAlpha) * t;
    }

    float age = 0;
    platform::SpriteRenderer* renderer = nullptr;
};

struct BurstLook {
    std::string_view sprite = sprite_names::Shard;
    Color color = Color::White();
    int count = 9;
    float speed = 7.f;
    float size = 0.7f;
    float life = 0.55f;
    float gravity = -16.f;
};

platform::ParticleBurst& AddBurst(GameObject& go, const BurstLook& look) {
    auto& burst = go.AddComponent<platform::ParticleBurst>();
    burst.StartColor = look.color;
    burst.sprite = FindSprite(std::string(look.sprite));
    burst.Count = look.count;
    burst.Speed = look.speed;
    burst.Size = look.size;
    burst.Lifetime = look.life;
    burst.Gravity = look.gravity;
    burst.SortingOrder = kPiecesSorting;
    burst.ReserveParticles();
    return burst;
}

SpriteFlash& AddFlash(GameObject& parent, std::string_view sprite, int sortingOrder) {
    GameObject& child = parent.CreateChild(std::string(sprite));
    child.AddComponent<platform::SpriteRenderer>(FindSprite(std::string(sprite)), sortingOrder);
    return child.AddComponent<SpriteFlash>();
}

// The ring a breaking piece leaves: it widens and fades.
SpriteFlash& AddRing(GameObject& go, Color color, float toScale = 1.25f) {
    SpriteFlash& ring = AddFlash(go, sprite_names::Ring, kFlashSorting);
    ring.FromScale = {0.45f, 0.45f};
    ring.ToScale = {toScale, toScale};
    ring.FromAlpha = 0.9f;
    ring.Tint = color;
    return ring;
}

BurstLook Sparkles(Color color, int count = 5) {
    return {.sprite = sprite_names::Sparkle,
            .color = paint::Lighten(color, 0.55f),
            .count = count,
            .speed = 3.5f,
            .size = 0.6f,
            .life = 0.45f,
            .gravity = 0};
}

// Pieces flying out, sparkles and a ring; plays once per activation and returns itself.
struct EffectLook {
    BurstLook pieces;
    Color sparkles = Color::White();
    bool ring = true;
};

platform::ObjectTemplate Effect(std::string name, EffectLook look) {
    return {std::move(name), [look](GameObject& go) {
                float length = AddBurst(go, look.pieces).Lifetime;
                length =
                    std::max(length, AddBurst(go.CreateChild("Sparkles"), Sparkles(look.sparkles)).Lifetime);
                if (look.ring) length = std::max(length, AddRing(go, look.sparkles).Duration);
                go.AddComponent<ParticleEffect>();
                // No particle outlives its burst's lifetime and the ring ends faded out: the
                // effect goes back once all of it has gone (the bursts start a frame late), not
                // after the default two seconds, so its pool keeps fewer instances out.
                go.AddComponent<AutoKillPooled>().Delay = length + 0.1f;
            }};
}

EffectLook Shards(Color color, float size = 0.7f, int count = 9) {
    return {.pieces = {.color = color, .count = count, .size = size}, .sparkles = color};
}

// Soft drops that splash out, for jelly and jam.
EffectLook Splash(Color color) {
    return {.pieces = {.sprite = sprite_names::Particle,
                       .color = color,
                       .count = 12,
                       .speed = 6.f,
                       .size = 1.1f,
                       .life = 0.5f,
                       .gravity = -12.f},
            .sparkles = color};
}

EffectLook SlotLook(SlotType type) {
    switch (type) {
        case SlotType::Jelly:
        case SlotType::Jelly2:
        case SlotType::Jelly3:
            return Splash(Palette::Jelly);
        case SlotType::Vines:
            return Shards(Palette::Leaf, 0.75f, 10);
        case SlotType::Cage:
            return Shards(Palette::Metal, 0.7f, 10);
        default:
            return Shards(Palette::Ice, 0.75f, 10);  // every ice floor, whatever lies over it
    }
}

EffectLook BlockerLook(BlockerType type) {
    switch (type) {
        case BlockerType::Wood:
        case BlockerType::Wood2:
        case BlockerType::Wood3:
            return Shards(Palette::Wood, 0.85f, 10);
        case BlockerType::Jam:
            return Splash(Palette::Jam);
        default:
            return Shards(Palette::Stone, 0.9f, 11);
    }
}

platform::ObjectTemplate Picture(std::string name, std::string sprite, int sortingOrder) {
    return {std::move(name), [sprite = std::move(sprite), sortingOrder](GameObject& go) {
                go.AddComponent<platform::SpriteRenderer>(FindSprite(sprite), sortingOrder);
                go.AddComponent<platform::Animator>();
            }};
}

}  // namespace

Color EffectTemplates::TileColor(ColorTileType color) {
    return Palette::Tiles[size_t(color)];
}

platform::ObjectTemplate EffectTemplates::ColorTileParticles(ColorTileType color) {
    return Effect("TileParticles_" + std::string(ToString(color)), Shards(TileColor(color)));
}

platform::ObjectTemplate EffectTemplates::SlotParticles(SlotType type) {
    return Effect("SlotParticles_" + std::string(ToString(type)), SlotLook(type));
}

platform::ObjectTemplate EffectTemplates::BlockerParticles(BlockerType type) {
    return Effect("BlockerParticles_" + std::string(ToString(type)), BlockerLook(type));
}

// A collected treat goes up in golden twinkles.
platform::ObjectTemplate EffectTemplates::CollectibleParticles(CollectibleType type) {
    EffectLook look{.pieces = Sparkles(Palette::Gold, 14), .sparkles = Palette::Gold};
    look.pieces.speed = 6.f;
    look.pieces.size = 0.8f;
    look.pieces.life = 0.7f;
    return Effect("CollectibleParticles_" + std::string(ToString(type)), look);
}

// A streak of light shooting out both ways along the cleared line (the effect's up axis), with
// golden sparks where the booster stood. Its user turns it onto the line.
platform::ObjectTemplate EffectTemplates::BoosterBlast() {
    return {"BoosterBlast", [](GameObject& go) {
                go.AddComponent<platform::SpriteRenderer>(FindSprite(std::string(sprite_names::Beam)),
                                                          kBeamSorting);
                auto& beam = go.AddComponent<SpriteFlash>();
                beam.FromScale = {0.5f, 0.3f};
                beam.ToScale = {1.3f, 4.5f};
                beam.ToAlpha = 0.75f;
                beam.Duration = 0.2f;
                beam.Tint = paint::Lighten(Palette::Gold, 0.5f);
                AddRing(go, Palette::Gold, 1.6f);
                BurstLook sparks = Sparkles(Palette::Gold, 12);
                sparks.speed = 9.f;
                AddBurst(go.CreateChild("Sparks"), sparks);
                go.AddComponent<ParticleEffect>();
                go.AddComponent<AutoKillPooled>();
            }};
}

platform::ObjectTemplate EffectTemplates::SelectionLine() {
    return {"SelectionLine", [](GameObject& go) {
                go.AddComponent<platform::SpriteRenderer>(FindSprite("selection_line"),
                                                          BoardSorting::Overlay);
                go.AddComponent<chainfall::SelectionLine>();
            }};
}

// A glow under a linked tile in the tile's colour, with a little puff of sparkles as it links.
// It stays for as long as the tile is linked: the input system gives it back.
platform::ObjectTemplate EffectTemplates::SelectionSparkle() {
    return {"SelectionSparkle", [](GameObject& go) {
                auto& burst = AddBurst(go, Sparkles(Color::White(), 6));
                burst.Speed = 2.5f;
                burst.Size = 0.45f;
                burst.Lifetime = 0.4f;
                SpriteFlash& glow = AddFlash(go, sprite_names::SelectGlow, kGlowSorting);
                glow.FromScale = {0.6f, 0.6f};
                glow.ToScale = {1.1f, 1.1f};
                glow.FromAlpha = 0;
                glow.ToAlpha = 0.85f;
                glow.Duration = 0.15f;
                glow.tintFrom = &burst;
                go.AddComponent<ParticleEffect>();
            }};
}

platform::ObjectTemplate EffectTemplates::Crusher() {
    return Picture("Crusher", "crusher", 40);
}

platform::ObjectTemplate EffectTemplates::Bomb() {
    return Picture("Bomb", "bomb", 40);
}

platform::ObjectTemplate EffectTemplates::KnifeSlash() {
    return {"KnifeSlash", [](GameObject& go) {
                go.AddComponent<platform::SpriteRenderer>(FindSprite(std::string(sprite_names::Beam)),
                                                          kPiecesSorting);
                auto& slash = go.AddComponent<SpriteFlash>();
                slash.FromScale = {0.9f, 0.05f};
                slash.ToScale = {0.6f, 0.36f};  // the beam is 4 long: a stroke right across the cell
                slash.FromAlpha = 1;
                slash.ToAlpha = 0.6f;  // then gone, as the effect gives itself back
                slash.Duration = KnifeSlashSeconds;
                slash.Tint = Palette::Gold;
                go.AddComponent<AutoKillPooled>().Delay = KnifeSlashSeconds;
            }};
}

platform::ObjectTemplate EffectTemplates::Knife(bool large) {
    return Picture(large ? "Knife2" : "Knife1", "knife", 40);
}

}  // namespace chainfall
