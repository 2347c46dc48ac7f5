#pragma once

#include <array>

#include "platform/scene/component.h"

namespace chainfall::platform {
class GameObject;
class Image;
class Skeleton;
class Text;
}  // namespace chainfall::platform

namespace chainfall {

class StarWidget;
struct LevelData;

// The level's score on a bar with its three star markers, and the character beside it that
// hops when a star is reached. A star, once reached, stays reached for the level.
class ScoreWidget : public platform::Behaviour {
public:
    StarWidget* star1Widget = nullptr;
    StarWidget* star2Widget = nullptr;
    StarWidget* star3Widget = nullptr;
    platform::Image* progressBarImage = nullptr;  // filled from the left, in whole percents of star 3
    platform::Text* scoreText = nullptr;
    platform::Skeleton* girlAnimator = nullptr;
    bool star1Achieved = false;
    bool star2Achieved = false;
    bool star3Achieved = false;
    int star1 = 0;
    int star2 = 0;
    int star3 = 0;

    // The bar is this wide; a marker sits at its share of the bar less this shift, which puts
    // it on the bar's point of that share (the bar is centred on its position).
    static constexpr float BarWidth = 440;
    static constexpr float MarkerShift = 220;
    static constexpr int CharacterTrack = 1;
    static constexpr const char* CharacterHit = "hit";

    // Puts a score widget with its bar, markers, score text and character on `root`.
    static ScoreWidget& Build(platform::GameObject& root);

    // Takes the level's star thresholds and shows a score of 0 with no star reached.
    void Initialize(const LevelData& levelData);
    void UpdateScore(int score);
    // value as whole percents of the third star's threshold (a threshold of 0 counts as reached).
    int GetProgressValue(int value) const;
    int Score() const { return score; }
    // Stars a score earns: 3, 2 or 1 for the highest threshold it reaches, else 0.
    int GetStars(int value) const;

private:
    void ReachStars();
    void PlaceMarkers();
    std::array<StarWidget*, 3> Markers() const { return {star1Widget, star2Widget, star3Widget}; }

    int score = 0;
};

}  // namespace chainfall
