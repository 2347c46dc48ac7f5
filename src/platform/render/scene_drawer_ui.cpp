// The canvas half of SceneDrawer: UI trees in hierarchy order, each element over its parent.

#include <algorithm>
#include <cmath>

#include "platform/render/font.h"
#include "platform/render/scene_drawer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/skeleton.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace chainfall::platform {
namespace {

using Box = SceneDrawer::Box;

// On whole pixels, so touching panels and bars meet without a seam.
std::array<Vec2, 4> Corners(const Box& b) {
    // Edges are rounded, not sizes: two boxes sharing an edge at 10.5 both put it at 11.
    const float left = std::round(b.Left), top = std::round(b.Top), right = std::round(b.Right),
                bottom = std::round(b.Bottom);
    return {Vec2{left, top}, Vec2{right, top}, Vec2{right, bottom}, Vec2{left, bottom}};
}

Color WithAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

TextAlign AlignOf(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Left:
            return TextAlign::Left;
        case TextAlignment::Right:
            return TextAlign::Right;
        case TextAlignment::Center:
            break;
    }
    return TextAlign::Center;
}

// The sprite's shape, as large as fits, centred in the box.
Box FitAspect(Box box, const Sprite& sprite) {
    if (sprite.Size.x <= 0 || sprite.Size.y <= 0 || box.Width() <= 0 || box.Height() <= 0) return box;
    const float aspect = sprite.Size.x / sprite.Size.y;
    // A 2:1 sprite in a 100 by 100 box gets width min(100, 200) = 100 and height 50.
    const float width = std::min(box.Width(), box.Height() * aspect), height = width / aspect;
    const float cx = (box.Left + box.Right) / 2, cy = (box.Top + box.Bottom) / 2;
    return {cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2};
}

}  // namespace

// Runs twice in a frame, split by the sign of the sorting order with 0 in front, and once more for
// the bars of a letterboxed screen.
void SceneDrawer::DrawCanvases(bool behindWorld) {
    for (const CanvasItem& item : canvases) {
        if ((item.SortingOrder < 0) != behindWorld) continue;
        // coverScale enters here so that positions, sizes and fonts all grow with the enlarged
        // screen.
        canvasScale = item.Item->ScaleFactor() * coverScale;
        DrawUiObject(item.Item->Object(), 1);
    }
}

// Alpha multiplies down the tree, so a group at 0.5 inside another at 0.5 draws at 0.25. A Canvas
// found below another is treated as a plain object, and its sorting order has no effect.
void SceneDrawer::DrawUiObject(const GameObject& object, float alpha) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->Enabled())
        alpha *= group->Alpha;
    if (alpha <= 0) return;
    DrawUiComponents(object, alpha);
    // A scroll area shows its content only inside its own rectangle.
    const auto* scroll = object.GetComponent<ScrollRect>();
    const auto* rect = object.GetComponent<RectTransform>();
    const bool clips = scroll && scroll->Enabled() && rect;
    if (clips) {
        const Rect r = rect->CanvasRect();
        const float s = canvasScale;
        // What is waiting belongs to the wider clip. Batch() also settles a pending backdrop here,
        // so no image inside the scroll area can stand in for the whole screen's.
        Batch().Flush();
        renderer.PushClip({int(origin.x + r.x * s), int(origin.y + screenSize.y - (r.y + r.height) * s),
                           int(r.width * s + 0.5f), int(r.height * s + 0.5f)});
    }
    for (const auto& child : object.Children()) DrawUiObject(*child, alpha);
    if (clips) {
        Batch().Flush();
        renderer.PopClip();
    }
}

void SceneDrawer::DrawUiComponents(const GameObject& object, float alpha) {
    const auto* rect = object.GetComponent<RectTransform>();
    if (!rect) return;
    const Rect r = rect->CanvasRect();
    const float s = canvasScale;
    // Canvas y runs up from the bottom of the screen, output y down from the top. With origin 0,
    // height 600 and scale 2, a rect at y 50, 100 high, spans 300 to 500.
    const Box box{origin.x + r.x * s, origin.y + screenSize.y - (r.y + r.height) * s,
                  origin.x + (r.x + r.width) * s, origin.y + screenSize.y - r.y * s};
    // Skips only this object's components; DrawUiObject still visits the children, which may lie
    // on screen.
    if (box.Right < origin.x || box.Left > origin.x + screenSize.x || box.Bottom < origin.y ||
        box.Top > origin.y + screenSize.y)
        return;
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) continue;
        if (const auto* image = component->As<Image>()) {
            DrawImage(*image, box, alpha);
        } else if (const auto* text = component->As<Text>()) {
            DrawText(*text, box, rect->CanvasScale(), alpha);
        } else if (const auto* skeleton = component->As<Skeleton>()) {
            // Height is capped at 1.25 times the width: a box 80 wide and 200 high gives 100,
            // placed 5 pixels below the box's middle.
            const float height = std::min(box.Height(), box.Width() * 1.25f);
            AppendFigure(*skeleton, {(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2 + 0.05f * height},
                         height, alpha, Figures, Batch().For(Renderer::Untextured));
        }
    }
}

void SceneDrawer::DrawImage(const Image& image, const Box& area, float alpha) {
    const Sprite* sprite = image.sprite;
    Box box = image.PreserveAspect && sprite ? FitAspect(area, *sprite) : area;
    const float fill = std::clamp(image.FillAmount, 0.f, 1.f);
    if (fill <= 0) return;
    // The box is cut from the right, and the texture by the same share, so the picture is cropped
    // rather than squeezed: u from 0.2 to 0.6 at fill 0.5 ends at 0.4.
    box.Right = box.Left + box.Width() * fill;
    std::array<Vec2, 4> uvs{};
    const bool textured = sprite && sprite->Texture >= 0;
    if (textured) {
        const float u1 = sprite->U0 + (sprite->U1 - sprite->U0) * fill;
        uvs = {Vec2{sprite->U0, sprite->V0}, Vec2{u1, sprite->V0}, Vec2{u1, sprite->V1},
               Vec2{sprite->U0, sprite->V1}};
    }
    const Color tint = WithAlpha(image.color, alpha);
    if (!textured && BecomesBackdrop(tint, box)) {
        // Nothing is drawn now; the next Batch() call uses this colour.
        backdrop = tint;
        return;
    }
    // Has to come before the Batch() call below, which would lay the backdrop down.
    if (textured && fill >= 1) SkipBackdropUnder(*sprite, tint, box);
    Batch().AddQuad(textured ? sprite->Texture : Renderer::Untextured, Corners(box), uvs, tint);
}

void SceneDrawer::DrawText(const Text& text, const Box& box, float elementScale, float alpha) {
    const Font* font =
        text.Bold ? (fonts.Bold ? fonts.Bold : fonts.Regular) : (fonts.Regular ? fonts.Regular : fonts.Bold);
    if (!font || font->Texture() == Renderer::Untextured || text.Value.empty() || text.color.a * alpha <= 0)
        return;
    float size = text.FontSize * canvasScale * elementScale;
    Vec2 measured = font->Measure(text.Value, size);
    // Too long a text shrinks to fit its box rather than spilling over its neighbours.
    const float fit = std::min({1.f, measured.x > 0 ? box.Width() / measured.x : 1.f,
                                measured.y > 0 ? box.Height() / measured.y : 1.f});
    // A text measuring 200 by 20 in a 100 by 40 box gets fit 0.5, so size 30 becomes 15; measured
    // shrinks alike to keep the centring below right.
    if (fit < 1) {
        size *= fit;
        measured = measured * fit;
    }
    TextLayout layout;
    layout.Size = size;
    layout.Align = AlignOf(text.Alignment);
    const float x = layout.Align == TextAlign::Left    ? box.Left
                    : layout.Align == TextAlign::Right ? box.Right
                                                       : (box.Left + box.Right) / 2;
    layout.Origin = {x, box.Top + (box.Height() - measured.y) / 2};
    layout.Tint = WithAlpha(text.color, alpha);
    if (text.Outline) {
        // Seven percent of the size but at least one pixel: size 10 gets 1, size 40 gets 2.8.
        layout.Effects.OutlineWidth = std::max(1.f, size * 0.07f);
        layout.Effects.OutlineColor = WithAlpha(text.OutlineColor, alpha);
    }
    font->AppendText(text.Value, layout, Batch().For(font->Texture()));
}

}  // namespace chainfall::platform
