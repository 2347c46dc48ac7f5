/*
 * Draws a score star in its reached or unreached look and celebrates when it is reached.
 * StarWidget::Build assembles the image, the animator and a child with the particles;
 * SetAsCompleted(true) then sets off animation, sparkles and sound together. StarParticles keeps
 * one set of sparkle images, shown by Play, moved by Update through Pose, and hidden when their
 * lifetime is over.
 */
#include "widgets/star_widget.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "art/palette.h"
#include "art/sprite_names.h"
#include "audio/sound_manager.h"
#include "platform/render/sprite.h"
#include "platform/runtime/engine.h"
#include "platform/scene/animator.h"
#include "platform/scene/game_object.h"
#include "platform/tween/ease.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "widgets/ui_builder.h"

namespace chainfall {
// ---- StarParticles ----

void StarParticles::Play() {
    // The sparkles are made once, at the first burst, so Count and SparkleSize have to be set
    // before then; later changes to them have no effect.
    if (sparkles.empty()) MakeSparkles();
    age = 0;
    playing = true;
    for (platform::Image* sparkle : sparkles) sparkle->Object().SetActive(true);
    // Puts the sparkles back at the centre at once, so they are not seen where the last burst left
    // them. Playing again in mid-burst simply restarts it.
    Pose(0);
}

void StarParticles::MakeSparkles() {
    for (int i = 0; i < Count; ++i) {
        // Every other sparkle a little warmer, so the burst is not one flat colour.
        const platform::Color color = i % 2 ? Palette::Gold : platform::Color::White();
        auto& image = UiBuilder::AddImage(Object(), "Sparkle", {SparkleSize, SparkleSize}, {}, color);
        image.sprite = UiBuilder::FindSprite(sprite_names::Sparkle);
        image.RaycastTarget = false;
        image.Object().SetActive(false);
        sparkles.push_back(&image);
    }
}

void StarParticles::Update(float deltaTime) {
    if (!playing) return;
    age += deltaTime;
    // Held at 1 so that a long frame cannot carry the pose past its end.
    const float t = std::min(age / Lifetime, 1.f);
    Pose(t);
    if (t < 1) return;
    playing = false;
    for (platform::Image* sparkle : sparkles) sparkle->Object().SetActive(false);
}

void StarParticles::Pose(float t) {
    const float out = platform::ApplyEase(platform::Ease::OutCubic, t);
    for (size_t i = 0; i < sparkles.size(); ++i) {
        // Odd sparkles are turned half a step further: of ten, spaced 36 degrees apart, number 1
        // leaves at 54 degrees and number 2 at 72.
        const float angle =
            2 * std::numbers::pi_v<float> * (float(i) + 0.5f * float(i % 2)) / float(sparkles.size());
        // Alternate sparkles travel less far, which reads as two rings.
        const float reach = Distance * (i % 2 ? 0.65f : 1.f) * out;
        auto& transform = sparkles[i]->GetTransform();
        transform.LocalPosition = {std::cos(angle) * reach, std::sin(angle) * reach, 0};
        // Sparkles shrink to 0.4 of their size while the alpha falls to 0, so hiding them at the
        // end makes no visible jump.
        const float scale = 1.f - 0.6f * t;
        transform.LocalScale = {scale, scale, 1};
        sparkles[i]->color.a = 1 - t * t;
    }
}

// ---- StarWidget ----

StarWidget& StarWidget::Build(platform::GameObject& parent, const char* name, float size) {
    auto& image = UiBuilder::AddImage(parent, name, {size, size}, {}, platform::Color::White());
    image.PreserveAspect = true;
    image.RaycastTarget = false;
    platform::GameObject& object = image.Object();
    auto& star = object.AddComponent<StarWidget>();
    star.starImage = &image;
    star.animator = &object.AddComponent<platform::Animator>();
    star.completedSprite = UiBuilder::FindSprite(sprite_names::StarOn);
    star.notCompletedSprite = UiBuilder::FindSprite(sprite_names::StarOff);
    platform::GameObject& burst = object.CreateChild("Particles");
    UiBuilder::AddRect(burst, {size, size});
    star.particles = &burst.AddComponent<StarParticles>();
    // Reach and sparkle size follow the star: a 74-unit star throws sparkles of 40.7 units as far
    // as 103.6.
    star.particles->Distance = size * 1.4f;
    star.particles->SparkleSize = size * 0.55f;
    star.SetAsCompleted(false);
    return star;
}

// Passing false changes the look without any effects, which lets Build and a level start use it
// quietly. Passing true plays the effects on each call, even for a star already reached, so the
// caller must call it once per star.
void StarWidget::SetAsCompleted(bool reached) {
    completed = reached;
    if (starImage) starImage->sprite = reached ? completedSprite : notCompletedSprite;
    if (!reached) return;
    if (animator) animator->SetTrigger(Achieved);
    if (particles) particles->Play();
    if (SoundManager* sounds = SoundManager::Instance()) sounds->Play("StarProgressBar");
}

}  // namespace chainfall
