#pragma once

#include "platform/ecs/system_base.h"
#include "platform/tween/tween.h"

namespace chainfall::platform {
class GameObject;
}

namespace chainfall {

struct TutorialData;
class LevelSession;

// The swipe demonstration of the first levels. Two seconds after the level starts a hand moves,
// over and over, along the chain its tutorial record prescribes; the chain glows and the tiles
// that cannot join it are greyed. It guides nothing: the first press on a tile ends it and is
// an ordinary press. Only the level start switches it on, for the tutorial levels.
class TutorialSystem final : public platform::SystemBase {
public:
    static constexpr float ShowDelay = 2.f;        // seconds from the level start to the hand
    static constexpr float SecondsPerCell = 0.5f;  // one pass takes this per listed cell

    // Takes the hand off the board; the greying and glow stay for the press to replace.
    void Destroy();
    // The hand on the board, or null.
    platform::GameObject* Hand() const { return hand; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Show(int level);
    void PlaceHand(LevelSession& session, const TutorialData& tutorial);

    platform::GameObject* hand = nullptr;
    platform::Tween handMove;
};

}  // namespace chainfall
