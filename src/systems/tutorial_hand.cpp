/*
 * Builds the hand's picture and runs the hand object from frame to frame. Each update first checks
 * that a tutorial session is still current and otherwise destroys the object; after that it waits
 * for unlocked input to light the cells held back.
 */
#include "systems/tutorial_hand.h"

#include <utility>

#include "art/sprite_names.h"
#include "board/level_session.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab.h"
#include "platform/scene/sprite_renderer.h"
#include "pools/board_templates.h"
#include "systems/suggestion_hint.h"

namespace chainfall {
namespace {

// The picture's fingertip sits up and to the left of its centre; this puts it on the point.
constexpr platform::Vec3 kPictureOffset{0.3f, -0.45f, 0};

// The offset sits on a child, so whoever moves the root moves the fingertip: a root at (2, 3) puts
// the picture's centre at (2.3, 2.55).
void BuildHand(platform::GameObject& root) {
    platform::GameObject& picture = root.CreateChild("Picture");
    picture.GetTransform().LocalPosition = kPictureOffset;
    picture.AddComponent<platform::SpriteRenderer>(FindSprite(std::string(sprite_names::Hand)),
                                                   TutorialHand::SortingOrder);
}

}  // namespace

void TutorialHand::Register(platform::PrefabRegistry& prefabs) {
    if (!prefabs.Has(PrefabPath)) prefabs.Register(PrefabPath, BuildHand);
}

void TutorialHand::Update(float) {
    LevelSession* session = LevelSession::Current();
    if (!session || !session->IsTutorial) {
        platform::GameObject::Destroy(Object());
        return;
    }
    if (GlowDue.empty() || session->Turn.InputLocked) return;
    SuggestionHint::Display(GlowDue);
    // Emptied so that the glow is lit once; later updates stop at the test above.
    GlowDue.clear();
}

// The callback is taken out of the member before it runs, so it cannot fire a second time.
void TutorialHand::OnDestroy() {
    if (auto gone = std::exchange(OnGone, nullptr)) gone();
}

}  // namespace chainfall
