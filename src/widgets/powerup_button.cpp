/*
 * Draws one tool's slot and switches it between locked, in stock and empty. Initialize stores
 * whether the level allows the tool and calls LoadUI, which sets the visible parts and fetches the
 * stock for UpdateAmount. The bar calls UpdateAmount directly when it already knows the number.
 * Presses go to the callback given to Build; the button decides nothing about them itself.
 */
#include "widgets/powerup_button.h"

#include <string>
#include <utility>

#include "art/palette.h"
#include "art/sprite_names.h"
#include "platform/render/sprite.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "widgets/powerup_stock.h"
#include "widgets/ui_builder.h"

namespace chainfall {
namespace {

using platform::Color;

constexpr platform::Vec2 ButtonSize{220, 220};
constexpr platform::Vec2 IconSize{150, 150};
constexpr platform::Vec2 BubbleAt{70, -80};

// Takes no touches, so pictures lying over the pressable part do not block it.
platform::Image& AddPicture(platform::GameObject& parent, const char* name, platform::Vec2 size,
                            platform::Vec2 at) {
    platform::Image& image = UiBuilder::AddImage(parent, name, size, at, Color::White());
    image.RaycastTarget = false;
    return image;
}

}  // namespace

void PowerupButton::Initialize(const platform::Sprite* sprite, bool available) {
    isAvailable = available;
    if (powerupImage) powerupImage->sprite = sprite;
    LoadUI();
}

void PowerupButton::LoadUI() {
    if (bgImage) bgImage->sprite = isAvailable ? bgSprite : lockedSprite;
    if (powerupImage) powerupImage->Object().SetActive(isAvailable);
    if (button) button->Object().SetActive(isAvailable);
    if (rectBubble) rectBubble->Object().SetActive(isAvailable);
    // A locked slot skips the stock, since its bubble is hidden.
    if (isAvailable) UpdateAmount(PowerupStock::Get(powerupType));
}

// The number and the "+" exclude each other, and the bubble is resized to fit. Only the display
// changes; the stored stock is left alone.
void PowerupButton::UpdateAmount(int newAmount) {
    const bool none = newAmount <= 0;
    if (more) more->SetActive(none);
    if (amountText) {
        amountText->Object().SetActive(!none);
        if (!none) amountText->Value = std::to_string(newAmount);
    }
    if (rectBubble) rectBubble->SizeDelta = {BubbleWidth(none ? 0 : newAmount), BubbleHeight};
}

// The first digit is covered by BubbleHeight, which makes the bubble as wide as it is high: 7
// gives 85, 12 gives 125 and 150 gives 165. Zero and below count as one digit, the room for the
// "+".
float PowerupButton::BubbleWidth(int amount) {
    const int digits = amount <= 0 ? 1 : int(std::to_string(amount).size());
    return BubbleWidthPerDigit * float(digits) - BubbleWidthPerDigit + BubbleHeight;
}

std::string PowerupButton::Shown() const {
    if (more && more->ActiveSelf()) return "+";
    return amountText && amountText->Object().ActiveSelf() ? amountText->Value : "";
}

// True means full colour, false half brightness. Only the background and the icon are tinted; the
// bubble keeps its colour.
void PowerupButton::OnHightLight(bool isOn) {
    const Color tint = isOn ? Color::White() : Color{0.5f, 0.5f, 0.5f, 1};
    if (bgImage) bgImage->color = tint;
    if (powerupImage) powerupImage->color = tint;
}

PowerupButton& PowerupButton::Build(platform::GameObject& parent, PowerupType type,
                                    const std::string& handler, std::function<void()> onPressed) {
    platform::GameObject& root = parent.CreateChild(std::string(ToString(type)));
    UiBuilder::AddRect(root, ButtonSize);
    auto& self = root.AddComponent<PowerupButton>();
    self.powerupType = type;
    self.bgSprite = UiBuilder::FindSprite(sprite_names::PowerupSlot);
    self.lockedSprite = UiBuilder::FindSprite(sprite_names::PowerupSlotLocked);
    self.bgImage = &AddPicture(root, "Bg", ButtonSize, {});
    self.bgImage->sprite = self.bgSprite;
    self.button = &UiBuilder::AddButton(root, handler, "", ButtonSize, {}, std::move(onPressed));
    // Alpha 0 keeps the press area invisible over the background picture, which shows the slot
    // itself.
    self.button->Object().GetComponent<platform::Image>()->color = Color{1, 1, 1, 0};
    self.powerupImage = &AddPicture(root, "Icon", IconSize, {0, 8});
    platform::Image& bubble = AddPicture(root, "Bubble", {BubbleHeight, BubbleHeight}, BubbleAt);
    bubble.sprite = UiBuilder::FindSprite(sprite_names::LabelPill);
    bubble.color = Palette::Jam;
    self.rectBubble = bubble.Object().GetComponent<platform::RectTransform>();
    self.amountText = &UiBuilder::AddText(bubble.Object(), "Amount", "", 54, {160, 80}, {});
    self.amountText->Outline = true;
    platform::Text& plus = UiBuilder::AddText(bubble.Object(), "More", "+", 70, {80, 80}, {0, 4});
    plus.Outline = true;
    self.more = &plus.Object();
    return self;
}

}  // namespace chainfall
