/*
 * Dresses plain UiBuilder widgets in the popups' common style: a widget is created first, then its
 * sprite, colours or text settings are overwritten. A popup that wants the painted panel calls
 * BuildPanel first, because the panel it returns is the parent for the labels, art and buttons
 * that follow. Nothing is kept between calls; the widgets live in the scene tree and callers get
 * references to configure them further.
 */
#include "popups/popup_looks.h"

#include <utility>

#include "art/palette.h"
#include "art/sprite_names.h"
#include "platform/render/sprite.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "popups/popup.h"
#include "widgets/ui_builder.h"

namespace chainfall {

using platform::GameObject;
using platform::Vec2;

const platform::Sprite* PopupLooks::FindSprite(std::string_view name) {
    return UiBuilder::FindSprite(name);
}

GameObject& PopupLooks::BuildPanel(GameObject& root, Popup& popup, Vec2 size, const std::string& title) {
    GameObject& panel = Popup::BuildFrame(root, popup, size);
    auto* back = panel.GetComponent<platform::Image>();
    back->sprite = FindSprite(sprite_names::PopupPanel);
    back->color = platform::Color::White();
    // For a 900 by 1000 panel the ribbon is 774 wide and centred at y = 490, so its 200 units of
    // height rise 90 past the top edge at 500.
    platform::Image& ribbon =
        AddArt(panel, "Ribbon", sprite_names::Ribbon, {size.x * 0.86f, 200}, {0, size.y / 2 - 10});
    platform::Text& text =
        UiBuilder::AddText(ribbon.Object(), "Title", title, TitleSize, {size.x * 0.6f, 110}, {0, 12});
    text.Outline = true;
    text.OutlineColor = platform::Color::Rgb(0x7A1E2C, 0.9f);
    return panel;
}

platform::Text& PopupLooks::AddLabel(GameObject& parent, const std::string& name, const std::string& value,
                                     float fontSize, Vec2 size, Vec2 position) {
    platform::Text& text = UiBuilder::AddText(parent, name, value, fontSize, size, position);
    text.color = Palette::TextDark;
    return text;
}

platform::Image& PopupLooks::AddArt(GameObject& parent, const std::string& name, std::string_view sprite,
                                    Vec2 size, Vec2 position) {
    platform::Image& image = UiBuilder::AddArt(parent, name, sprite, size, position);
    image.PreserveAspect = true;
    return image;
}

platform::Button& PopupLooks::AddButton(GameObject& parent, const std::string& handler,
                                        const std::string& label, std::string_view sprite, Vec2 size,
                                        Vec2 position, std::function<void()> onClick) {
    platform::Button& button =
        UiBuilder::AddButton(parent, handler, label, size, position, std::move(onClick));
    auto* image = button.Object().GetComponent<platform::Image>();
    image->sprite = FindSprite(sprite);
    image->color = platform::Color::White();
    platform::Text& text = LabelOf(button);
    // The + 1 puts the 130 high close button itself under the limit: 130 < 131 gives 64, while a
    // 170 or 180 high button gets 60.
    text.FontSize = size.y < CloseButton.y + 1 ? 64 : ButtonTextSize;
    text.Outline = true;
    text.OutlineColor = platform::Color::Rgb(0x1E3A28, 0.8f);
    return button;
}

platform::Button& PopupLooks::AddCloseButton(GameObject& panel, Vec2 panelSize, const std::string& handler,
                                             std::function<void()> onClick) {
    // On a 900 by 760 panel the centre lands at (405, 335); half the button is 65, so it overhangs
    // the corner by 20 units each way.
    const Vec2 corner{panelSize.x / 2 - 45, panelSize.y / 2 - 45};
    return AddButton(panel, handler, "X", sprite_names::RoundButton, CloseButton, corner, std::move(onClick));
}

platform::Text& PopupLooks::LabelOf(platform::Button& button) {
    // The button needs a Text below it, since the result is dereferenced at once.
    return *button.Object().GetComponentInChildren<platform::Text>(true);
}

platform::CanvasGroup& PopupLooks::AddGroup(GameObject& parent, const std::string& name, Vec2 size,
                                            Vec2 position) {
    GameObject& group = parent.CreateChild(name);
    UiBuilder::AddRect(group, size, position);
    return group.AddComponent<platform::CanvasGroup>();
}

}  // namespace chainfall
