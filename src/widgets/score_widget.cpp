#include "widgets/score_widget.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "art/sprite_names.h"
#include "board/level_data.h"
#include "platform/render/sprite.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "screens/ui_builder.h"

namespace chainfall {

namespace {

constexpr float BarWidth = 600;
constexpr float BarHeight = 40;

const platform::Sprite* FindSprite(std::string_view name) {
    const auto* sprites = platform::Engine::Current().sprites;
    return sprites ? sprites->Find(name) : nullptr;
}

platform::Image& AddBar(platform::GameObject& root, const char* name, std::string_view sprite) {
    auto& image = UiBuilder::AddImage(root, name, {BarWidth, BarHeight}, {0, -30}, platform::Color::White());
    image.sprite = FindSprite(sprite);
    image.RaycastTarget = false;
    return image;
}

}  // namespace

ScoreWidget& ScoreWidget::Build(platform::GameObject& root) {
    if (!root.GetComponent<platform::RectTransform>()) UiBuilder::AddRect(root, {BarWidth, 160});
    auto& widget = root.AddComponent<ScoreWidget>();
    AddBar(root, "BarBack", sprite_names::BarBack);
    widget.progressBarImage = &AddBar(root, "BarFill", sprite_names::BarFill);
    widget.scoreText = &UiBuilder::AddText(root, "ScoreText", "0", 48, {BarWidth, 60}, {0, 30});
    widget.scoreText->Outline = true;
    return widget;
}

void ScoreWidget::Initialize(const LevelData& levelData) {
    star1 = levelData.Star1Score;
    star2 = levelData.Star2Score;
    star3 = levelData.Star3Score;
    star1Achieved = star2Achieved = star3Achieved = false;
    UpdateScore(0);
}

void ScoreWidget::UpdateScore(int newScore) {
    score = newScore;
    if (scoreText) scoreText->Value = std::to_string(score);
    if (progressBarImage)
        progressBarImage->FillAmount = std::clamp(GetProgressValue(score) / 100.0f, 0.0f, 1.0f);
    ReachStars();
}

int ScoreWidget::GetProgressValue(int value) const {
    // A level authored without a third threshold would divide by zero; its bar is simply full.
    if (star3 <= 0) return 100;
    return int(int64_t(value) * 100 / star3);
}

int ScoreWidget::GetStars(int value) const {
    if (value >= star3) return 3;
    if (value >= star2) return 2;
    if (value >= star1) return 1;
    return 0;
}

void ScoreWidget::ReachStars() {
    const std::array<int, 3> thresholds{star1, star2, star3};
    const std::array<bool*, 3> flags{&star1Achieved, &star2Achieved, &star3Achieved};
    for (size_t i = 0; i < thresholds.size(); ++i)
        if (score >= thresholds[i] && !*flags[i]) *flags[i] = true;
}

}  // namespace chainfall
