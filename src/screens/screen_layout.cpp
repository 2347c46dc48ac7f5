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

platform::Text& ScreenLayout::AddTitle(BaseScreen& screen, const std::string& title) {
    return UiBuilder::AddText(screen.Object(), "Title", title, 110, {1000, 200}, {0, 650});
}

}  // namespace chainfall
