/*
 * Shows the level's score as a number, a filling bar and three stars. Build creates the parts,
 * Initialize takes the thresholds of a level, and each UpdateScore then refreshes text and fill,
 * marks newly reached stars and places the markers. Fill and marker positions both come from
 * GetProgressValue, so the bar's edge meets a marker at the same whole percent. Parts that are
 * null are skipped.
 */
#include "widgets/score_widget.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "art/sprite_names.h"
#include "board/level_data.h"
#include "platform/render/sprite.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/skeleton.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "widgets/character_widget.h"
#include "widgets/star_widget.h"
#include "widgets/ui_builder.h"

namespace chainfall {

namespace {

constexpr float BarHeight = 52;
// Relative to the root's centre: a bar 440 wide centred on 55 runs from -165 to 275, which leaves
// room on the left of the default 640-wide root.
constexpr platform::Vec2 BarPosition{55, -14};
constexpr float StarSize = 74;

platform::Image& AddBar(platform::GameObject& root, const char* name, std::string_view sprite) {
    auto& image = UiBuilder::AddImage(root, name, {ScoreWidget::BarWidth, BarHeight}, BarPosition,
                                      platform::Color::White());
    image.sprite = UiBuilder::FindSprite(sprite);
    image.RaycastTarget = false;
    return image;
}

}  // namespace

ScoreWidget& ScoreWidget::Build(platform::GameObject& root) {
    if (!root.GetComponent<platform::RectTransform>()) UiBuilder::AddRect(root, {640, 150});
    auto& widget = root.AddComponent<ScoreWidget>();
    widget.girlAnimator = CharacterWidget::Build(root, {115, 138}, {-262, 0}).GetSkeleton();
    // The back is created before the fill, and both before the stars, so that each is drawn over
    // the one before.
    AddBar(root, "BarBack", sprite_names::BarBack);
    widget.progressBarImage = &AddBar(root, "BarFill", sprite_names::BarFill);
    widget.star1Widget = &StarWidget::Build(root, "Star1", StarSize);
    widget.star2Widget = &StarWidget::Build(root, "Star2", StarSize);
    widget.star3Widget = &StarWidget::Build(root, "Star3", StarSize);
    widget.scoreText =
        &UiBuilder::AddText(root, "ScoreText", "0", 38, {BarWidth, 46}, {BarPosition.x, BarPosition.y + 56});
    widget.scoreText->Outline = true;
    return widget;
}

void ScoreWidget::Initialize(const LevelData& levelData) {
    star1 = levelData.Star1Score;
    star2 = levelData.Star2Score;
    star3 = levelData.Star3Score;
    // The flags must be cleared before UpdateScore, since ReachStars passes over a star whose flag
    // is still set from the level before.
    star1Achieved = star2Achieved = star3Achieved = false;
    for (StarWidget* marker : Markers())
        if (marker) marker->SetAsCompleted(false);
    UpdateScore(0);
}

void ScoreWidget::UpdateScore(int newScore) {
    score = newScore;
    if (scoreText) scoreText->Value = std::to_string(score);
    // A score past the third threshold gives more than 100 percent, so the fill is clamped: 3600
    // of 3000 is 120 percent and shows as 1.
    if (progressBarImage)
        progressBarImage->FillAmount = std::clamp(GetProgressValue(score) / 100.0f, 0.0f, 1.0f);
    ReachStars();
    PlaceMarkers();
}

int ScoreWidget::GetProgressValue(int value) const {
    // A level authored without a third threshold would divide by zero; its bar is simply full.
    if (star3 <= 0) return 100;
    // The product is taken in 64 bits because value * 100 overflows an int above about 21 million.
    // The division drops the fraction: 1999 of 3000 gives 66.
    return int(int64_t(value) * 100 / star3);
}

// Tests from the highest threshold down and depends on `value` alone, not on the achieved flags.
int ScoreWidget::GetStars(int value) const {
    if (value >= star3) return 3;
    if (value >= star2) return 2;
    if (value >= star1) return 1;
    return 0;
}

// One score change can reach several stars: with thresholds 1000, 2000 and 3000, going from 0 to
// 2500 marks the first two in one call. The flags keep later updates from playing a star's effects
// again, even if the score falls.
void ScoreWidget::ReachStars() {
    const std::array<int, 3> thresholds{star1, star2, star3};
    const std::array<bool*, 3> flags{&star1Achieved, &star2Achieved, &star3Achieved};
    const std::array<StarWidget*, 3> markers = Markers();
    for (size_t i = 0; i < thresholds.size(); ++i) {
        if (score < thresholds[i] || *flags[i]) continue;
        *flags[i] = true;
        if (markers[i]) markers[i]->SetAsCompleted(true);
        if (girlAnimator) girlAnimator->SetAnimation(CharacterTrack, CharacterHit, false);
    }
}

// Markers sit along the bar at their thresholds' whole-percent shares, the last at its end.
void ScoreWidget::PlaceMarkers() {
    if (!progressBarImage) return;
    // With the bar at x = 55 and a first threshold of 1000 out of 3000, the share is 0.33 and the
    // marker goes to 55 + 145.2 - 220 = -19.8.
    const platform::Vec3 bar = progressBarImage->GetTransform().LocalPosition;
    const auto* rect = progressBarImage->Object().GetComponent<platform::RectTransform>();
    const float width = rect ? rect->Size().x : BarWidth;
    const std::array<float, 3> shares{GetProgressValue(star1) / 100.f, GetProgressValue(star2) / 100.f, 1.f};
    const std::array<StarWidget*, 3> markers = Markers();
    for (size_t i = 0; i < markers.size(); ++i)
        if (markers[i])
            markers[i]->GetTransform().LocalPosition = {bar.x + width * shares[i] - MarkerShift, bar.y,
                                                        bar.z};
}

}  // namespace chainfall
