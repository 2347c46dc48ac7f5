/*
 * Makes the common UI pieces by creating a child object, giving it a rectangle and then adding the
 * graphic that is drawn in it. The Add methods build on each other: AddArt and AddButton start
 * from AddImage, and AddButton puts its label in with AddText. The builder keeps no state of its
 * own; it returns references to the new components so that callers can adjust them further.
 */
#include "widgets/ui_builder.h"

#include "platform/render/sprite.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"

namespace chainfall {

using platform::GameObject;
using platform::Vec2;

// Returns the rectangle of the "Screen" child, not of the canvas object itself, so content is
// meant to go under that child.
platform::RectTransform& UiBuilder::MakeCanvas(GameObject& object, int sortingOrder) {
    object.AddComponent<platform::Canvas>().SortingOrder = sortingOrder;
    return AddStretchedRect(object.CreateChild("Screen"));
}

platform::RectTransform& UiBuilder::AddRect(GameObject& object, Vec2 size, Vec2 position) {
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.SizeDelta = size;
    rect.SetAnchoredPosition(position);
    return rect;
}

platform::RectTransform& UiBuilder::AddStretchedRect(GameObject& object) {
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.Stretch();
    return rect;
}

const platform::Sprite* UiBuilder::FindSprite(std::string_view name) {
    // An engine without a sprite store gives null, just as an unknown name does, so callers can
    // assign the result without a check of their own.
    const auto* sprites = platform::Engine::Current().sprites;
    return sprites ? sprites->Find(name) : nullptr;
}

platform::Image& UiBuilder::AddArt(GameObject& parent, const std::string& name, std::string_view sprite,
                                   Vec2 size, Vec2 position) {
    // White leaves the picture's own colours unchanged, since the image colour acts as a tint.
    platform::Image& image = AddImage(parent, name, size, position, platform::Color::White());
    image.sprite = FindSprite(sprite);
    image.RaycastTarget = false;
    return image;
}

platform::Image& UiBuilder::AddImage(GameObject& parent, const std::string& name, Vec2 size, Vec2 position,
                                     platform::Color color) {
    GameObject& object = parent.CreateChild(name);
    AddRect(object, size, position);
    auto& image = object.AddComponent<platform::Image>();
    image.color = color;
    return image;
}

// Stretches with its parent instead of having a fixed size. RaycastTarget is left as the image
// sets it, so a caller that wants touches to pass must clear it.
platform::Image& UiBuilder::AddFullScreenImage(GameObject& parent, const std::string& name,
                                               platform::Color color) {
    GameObject& object = parent.CreateChild(name);
    AddStretchedRect(object);
    auto& image = object.AddComponent<platform::Image>();
    image.color = color;
    return image;
}

platform::Text& UiBuilder::AddText(GameObject& parent, const std::string& name, const std::string& value,
                                   float fontSize, Vec2 size, Vec2 position) {
    GameObject& object = parent.CreateChild(name);
    AddRect(object, size, position);
    auto& text = object.AddComponent<platform::Text>();
    text.Value = value;
    text.FontSize = fontSize;
    return text;
}

platform::Button& UiBuilder::AddButton(GameObject& parent, const std::string& name, const std::string& label,
                                       Vec2 size, Vec2 position, std::function<void()> onClick) {
    platform::Image& image = AddImage(parent, name, size, position, UiColors::Button());
    GameObject& object = image.Object();
    auto& button = object.AddComponent<platform::Button>();
    // An empty function is not registered; such a button can be given its listener later.
    if (onClick) button.AddListener(std::move(onClick));
    // The label is a child with the button's own size and no offset, so it stays centred and moves
    // with the button.
    AddText(object, "Label", label, 56, size, {});
    return button;
}

}  // namespace chainfall
