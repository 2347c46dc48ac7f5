#include "widgets/character_widget.h"

#include <cmath>
#include <numbers>

#include "art/sprite_names.h"
#include "platform/render/sprite.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/skeleton.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "pools/idle_eye_wink.h"
#include "widgets/ui_builder.h"

namespace chainfall {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float IdleSeconds = 2.4f;
constexpr float HitSeconds = 0.8f;
constexpr float BlinkSeconds = 0.16f;
constexpr float HopHeight = 0.3f;  // of the figure's height

platform::Image& AddPicture(platform::GameObject& parent, const char* name, std::string_view sprite,
                            platform::Vec2 size, platform::Vec2 position) {
    auto& image = UiBuilder::AddImage(parent, name, size, position, platform::Color::White());
    image.sprite = UiBuilder::FindSprite(sprite);
    image.PreserveAspect = true;
    image.RaycastTarget = false;
    return image;
}

struct HopPose {
    float Lift;  // of the figure's height
    platform::Vec2 Squash;
};

// A crouch, a jump and a springy landing; u runs 0..1 over the animation.
HopPose Hop(float u) {
    if (u < 0.15f) {
        const float k = u / 0.15f;
        return {0, {1 + 0.12f * k, 1 - 0.15f * k}};
    }
    if (u < 0.6f) {
        const float a = (u - 0.15f) / 0.45f;
        return {HopHeight * std::sin(Pi * a), {1 - 0.06f * (1 - a), 1 + 0.1f * (1 - a)}};
    }
    const float k = (u - 0.6f) / 0.4f;
    const float spring = std::sin(2 * Pi * k) * (1 - k);
    return {0, {1 + 0.1f * spring, 1 - 0.1f * spring}};
}

// Where a track is in a one-shot animation of that name, 0..1; negative when it is not playing it.
float Progress(const platform::Skeleton& skeleton, int track, const char* animation) {
    const platform::Skeleton::Track* t = skeleton.GetTrack(track);
    if (!t || t->Animation != animation) return -1;
    const float length = skeleton.Duration(animation);
    return length > 0 && t->Time < length ? t->Time / length : -1;
}

}  // namespace

CharacterWidget& CharacterWidget::Build(platform::GameObject& parent, platform::Vec2 size,
                                        platform::Vec2 position) {
    platform::GameObject& root = parent.CreateChild("Character");
    UiBuilder::AddRect(root, size, position);
    auto& widget = root.AddComponent<CharacterWidget>();
    widget.height = size.y;

    // The body stands on the bottom edge, so squashing keeps its feet on the ground.
    widget.body = &AddPicture(root, "Body", sprite_names::Character, size, {});
    auto* bodyRect = widget.body->Object().GetComponent<platform::RectTransform>();
    bodyRect->AnchorMin = bodyRect->AnchorMax = bodyRect->Pivot = {0.5f, 0};
    // The closed eyes sit where the painting has its open ones.
    widget.blink = &AddPicture(widget.body->Object(), "Blink", sprite_names::CharacterBlink,
                               {size.x * 0.4f, size.y * 0.1875f}, {0, -size.y * 0.0417f})
                        .Object();
    widget.blink->SetActive(false);

    // The rig has no rectangle of its own: the UI draws the painted figure, not a stand-in.
    widget.skeleton = &root.CreateChild("Rig").AddComponent<platform::Skeleton>();
    widget.skeleton->SetDuration(Idle, IdleSeconds);
    widget.skeleton->SetDuration(Hit, HitSeconds);
    widget.skeleton->SetDuration(Blink, BlinkSeconds);
    auto& wink = root.AddComponent<IdleEyeWink>();
    wink.skeleton = widget.skeleton;
    wink.animationName = Blink;
    return widget;
}

void CharacterWidget::Start() {
    if (skeleton && skeleton->CurrentAnimation(BodyTrack).empty())
        skeleton->SetAnimation(BodyTrack, Idle, true);
}

void CharacterWidget::Update(float /*deltaTime*/) {
    if (platform::Engine::Current().presentation) Pose();  // a look only: nobody watches a headless play
}

bool CharacterWidget::EyesClosed() const {
    if (!skeleton) return false;
    const float hop = Progress(*skeleton, ActionTrack, Hit);
    return Progress(*skeleton, EyeTrack, Blink) >= 0 || (hop > 0.1f && hop < 0.7f);  // happy eyes mid-hop
}

void CharacterWidget::Pose() {
    if (!skeleton || !body) return;
    const platform::Skeleton::Track* idle = skeleton->GetTrack(BodyTrack);
    // The breath is a decoration: posed at its steps, so a resting screen is seldom drawn.
    const float breathTime = float(platform::Engine::DecorationTime(idle ? idle->Time : 0));
    const float breath =
        idle && idle->Animation == Idle ? std::sin(2 * Pi * breathTime / skeleton->Duration(Idle)) : 0;
    squash = {1 - 0.02f * breath, 1 + 0.03f * breath};
    lift = 0;
    if (const float hop = Progress(*skeleton, ActionTrack, Hit); hop >= 0) {
        const HopPose pose = Hop(hop);
        lift = pose.Lift * height;
        squash = {squash.x * pose.Squash.x, squash.y * pose.Squash.y};
    }
    auto& transform = body->GetTransform();
    transform.LocalPosition.y = lift;
    transform.LocalScale = {squash.x, squash.y, 1};
    if (blink) blink->SetActive(EyesClosed());
}

}  // namespace chainfall
