/*
 * Builds the canvas and plain backdrop under a screen, and later paints a picture over that
 * backdrop or adds a title. CreateCanvas has to come first, because AddBackdrop looks for the
 * image it made.
 */
#include "screens/screen_layout.h"

#include "platform/scene/scene.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "screens/base_screen.h"
#include "widgets/ui_builder.h"

namespace chainfall {

platform::RectTransform& ScreenLayout::CreateCanvas(platform::Scene& scene) {
    platform::RectTransform& rect = UiBuilder::MakeCanvas(scene.CreateObject("Canvas"), 0);
    UiBuilder::AddFullScreenImage(rect.Object(), "Backdrop", UiColors::ScreenBack());
    return rect;
}

void ScreenLayout::AddBackdrop(BaseScreen& screen, std::string_view sprite) {
    // Found by the name given in CreateCanvas, so the two strings must stay the same.
    platform::GameObject* backdrop = screen.Object().FindChild("Backdrop");
    auto* image = backdrop ? backdrop->GetComponent<platform::Image>() : nullptr;
    const platform::Sprite* picture = UiBuilder::FindSprite(sprite);
    if (!image || !picture) return;
    image->sprite = picture;
    // An image's colour tints its sprite; white shows the picture in its own colours.
    image->color = platform::Color::White();
}

platform::Text& ScreenLayout::AddTitle(BaseScreen& screen, const std::string& title) {
    return UiBuilder::AddText(screen.Object(), "Title", title, 110, {1000, 200}, {0, 650});
}

}  // namespace chainfall
