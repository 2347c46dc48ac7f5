/*
 * Turns trees of scene objects into one frame of batched triangles. Draw first walks the scenes
 * into flat lists of world items, clips and canvases, because painting follows sorting order and
 * cuts across the hierarchy; then it sorts and paints back to front. Painting code reaches the
 * batch through Batch(), which lays down the pending backdrop on first use. Triangles wait in the
 * batch until a flush, so it is flushed before the renderer's clip changes. Camera, origin and
 * screenSize are shared by both halves and must be set before the walk.
 */
#include "platform/render/scene_drawer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/scene/border_outline.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/particle_burst.h"
#include "platform/scene/scene.h"
#include "platform/scene/skeleton.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/world_clip.h"
#include "platform/ui/canvas.h"

namespace chainfall::platform {
namespace {

constexpr float FigureWorldHeight = 2;  // a figure at scale 1 stands two world units tall

float Radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.f;
}

// Turns local offsets (world units, y up) around a screen point into output pixels (y down).
struct ScreenFrame {
    Vec2 Centre;
    float Cos, Sin, PixelsPerUnit;

    ScreenFrame(Vec2 centre, float degrees, float pixelsPerUnit)
        : Centre(centre),
          Cos(std::cos(Radians(degrees))),
          Sin(std::sin(Radians(degrees))),
          PixelsPerUnit(pixelsPerUnit) {}
    // Rotates the offset counterclockwise, then scales it and flips y. At 90 degrees and 100
    // pixels per unit, (1, 0) lands 100 pixels above Centre.
    Vec2 operator()(float x, float y) const {
        return {Centre.x + (x * Cos - y * Sin) * PixelsPerUnit,
                Centre.y - (x * Sin + y * Cos) * PixelsPerUnit};
    }
    std::array<Vec2, 4> Quad(float halfWidth, float halfHeight) const {
        const ScreenFrame& f = *this;
        return {f(-halfWidth, halfHeight), f(halfWidth, halfHeight), f(halfWidth, -halfHeight),
                f(-halfWidth, -halfHeight)};
    }
};

std::array<Vec2, 4> SpriteUvs(const Sprite* sprite, bool flipX) {
    if (!sprite) return {};
    const float u0 = flipX ? sprite->U1 : sprite->U0, u1 = flipX ? sprite->U0 : sprite->U1;
    return {Vec2{u0, sprite->V0}, Vec2{u1, sprite->V0}, Vec2{u1, sprite->V1}, Vec2{u0, sprite->V1}};
}

// Upright quads land on whole pixels, so neighbouring cells meet without a seam.
std::array<Vec2, 4> Snapped(const std::array<Vec2, 4>& c) {
    return {Vec2{std::round(c[0].x), std::round(c[0].y)}, Vec2{std::round(c[1].x), std::round(c[1].y)},
            Vec2{std::round(c[2].x), std::round(c[2].y)}, Vec2{std::round(c[3].x), std::round(c[3].y)}};
}

int TextureOf(const Sprite* sprite) {
    return sprite && sprite->Texture >= 0 ? sprite->Texture : Renderer::Untextured;
}

}  // namespace

SceneDrawer::SceneDrawer(Renderer& renderer, DrawFonts fonts)
    : renderer(renderer), fonts(fonts), batch(renderer) {}

void SceneDrawer::Draw(const std::vector<Scene*>& scenes, PixelRect viewport) {
    worldItems.clear();
    worldClips.clear();
    canvases.clear();
    sequence = 0;
    camera = Camera::Main();
    origin = {float(viewport.X), float(viewport.Y)};
    screenSize = {float(viewport.Width), float(viewport.Height)};
    for (const Scene* scene : scenes)
        for (const auto& root : scene->Roots()) Gather(*root, NoClip);
    // std::sort leaves equal elements in no particular order, so Sequence breaks ties: of two
    // items at order 0 with sequences 3 and 7, the second is painted later and lies on top.
    auto byOrder = [](const auto& a, const auto& b) {
        return a.SortingOrder != b.SortingOrder ? a.SortingOrder < b.SortingOrder : a.Sequence < b.Sequence;
    };
    std::sort(worldItems.begin(), worldItems.end(), byOrder);
    std::sort(canvases.begin(), canvases.end(), byOrder);

    cameraPixelsPerUnit = camera ? camera->PixelsPerUnit() : 1;
    batch.ResetDrawCalls();
    batch.SetBounds(viewport);
    ClearBackground(viewport);
    DrawBackgroundsOverBars(viewport);
    // Pushed only now, since the backgrounds over the bars must reach outside the viewport.
    renderer.PushClip(viewport);
    DrawCanvases(true);
    DrawWorld();
    DrawCanvases(false);
    // Going through Batch() gives a frame that drew nothing its backdrop all the same.
    Batch().Flush();
    renderer.PopClip();
}

void SceneDrawer::Gather(const GameObject& object, int clip) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    if (const auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->Enabled()) {
        canvases.push_back({canvas->SortingOrder, sequence++, canvas});
        return;  // what lies under a canvas is drawn with it
    }
    clip = ClipOf(object, clip);
    GatherComponents(object, clip);
    for (const auto& child : object.Children()) Gather(*child, clip);
}

int SceneDrawer::ClipOf(const GameObject& object, int parentClip) {
    const auto* clip = object.GetComponent<WorldClip>();
    if (!clip || !clip->Enabled() || !camera) return parentClip;
    // World y points up and screen y down, so the corners are ordered again. Edges are rounded
    // before the size is taken: 10.4 to 20.6 gives left 10 and width 11.
    const Vec2 a = ToScreen({clip->Min.x, clip->Min.y, 0}), b = ToScreen({clip->Max.x, clip->Max.y, 0});
    const int left = int(std::lround(std::min(a.x, b.x))), top = int(std::lround(std::min(a.y, b.y)));
    PixelRect rect{left, top, int(std::lround(std::max(a.x, b.x))) - left,
                   int(std::lround(std::max(a.y, b.y))) - top};
    if (parentClip != NoClip) {
        const PixelRect outer = worldClips[size_t(parentClip)];
        // Taken before X and Y move, as both depend on the old position. A span of 0 to 50 inside
        // 20 to 40 becomes X 20, width 20.
        const int right = std::min(rect.X + rect.Width, outer.X + outer.Width),
                  bottom = std::min(rect.Y + rect.Height, outer.Y + outer.Height);
        rect.X = std::max(rect.X, outer.X);
        rect.Y = std::max(rect.Y, outer.Y);
        rect.Width = std::max(0, right - rect.X);
        rect.Height = std::max(0, bottom - rect.Y);
    }
    worldClips.push_back(rect);
    return int(worldClips.size()) - 1;
}

void SceneDrawer::GatherComponents(const GameObject& object, int clip) {
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) continue;
        const Component* c = component.get();
        if (const auto* sprite = c->As<SpriteRenderer>()) {
            worldItems.push_back({sprite->SortingOrder, sequence++, Kind::Sprite, c, clip});
        } else if (const auto* outline = c->As<BorderOutline>()) {
            worldItems.push_back({outline->SortingOrder, sequence++, Kind::Outline, c, clip});
        } else if (const auto* burst = c->As<ParticleBurst>()) {
            if (burst->IsPlaying())
                worldItems.push_back({burst->SortingOrder, sequence++, Kind::Particles, c, clip});
        } else if (c->As<Skeleton>()) {
            const auto* sprite = object.GetComponent<SpriteRenderer>();
            worldItems.push_back({sprite ? sprite->SortingOrder : 0, sequence++, Kind::Figure, c, clip});
        }
    }
}

void SceneDrawer::ClearBackground(PixelRect area) {
    viewport = area;
    backdrop = camera ? camera->Background : Color::Grey(0);
    backdropPending = true;
}

// Painting must ask here and not use the member directly, or triangles could land before the
// backdrop.
DrawBatch& SceneDrawer::Batch() {
    if (!backdropPending) return batch;
    backdropPending = false;
    const PixelSize output = renderer.OutputSize();
    if (viewport == PixelRect{0, 0, output.Width, output.Height}) {
        renderer.Clear(backdrop);
        return batch;
    }
    // The clear also colours the bars, so the screen's own rectangle needs a quad. It is measured
    // from origin and screenSize, which must hold the real viewport at this point.
    renderer.Clear(Letterbox);
    const float left = origin.x, top = origin.y, right = left + screenSize.x, bottom = top + screenSize.y;
    batch.AddQuad(Renderer::Untextured,
                  {Vec2{left, top}, Vec2{right, top}, Vec2{right, bottom}, Vec2{left, bottom}}, {}, backdrop);
    return batch;
}

// A pending backdrop means nothing has been drawn yet, so an opaque colour over the whole screen
// can replace it unseen. The box may overhang the screen but not fall short of it.
bool SceneDrawer::BecomesBackdrop(Color color, const Box& box) const {
    return backdropPending && coverScale == 1 && color.a >= 1 && box.Left <= origin.x &&
           box.Top <= origin.y && box.Right >= origin.x + screenSize.x &&
           box.Bottom >= origin.y + screenSize.y;
}

// Drops the backdrop without clearing anything, so the caller has to draw the sprite right after.
// A viewport smaller than the output is refused because the bars still need their clear.
void SceneDrawer::SkipBackdropUnder(const Sprite& sprite, Color tint, const Box& box) {
    const PixelSize output = renderer.OutputSize();
    if (sprite.Opaque && renderer.OpaqueSpritesCoverExactly() && BecomesBackdrop(tint, box) &&
        viewport == PixelRect{0, 0, output.Width, output.Height})
        backdropPending = false;
}

// The screen as if it were scaled up, centred, until it covers the output; only its
// backgrounds are drawn so, and the screen itself then goes on top as usual.
void SceneDrawer::DrawBackgroundsOverBars(PixelRect area) {
    const PixelSize output = renderer.OutputSize();
    // A full viewport has no bars, and an empty one would divide by zero below.
    if (area == PixelRect{0, 0, output.Width, output.Height} || area.Width <= 0 || area.Height <= 0) return;
    Batch();  // the bars and the backdrop go down first, measured on the real screen
    const Vec2 keptOrigin = origin, keptSize = screenSize;
    // The larger ratio covers both directions. Output 1000 by 1000 with an area of 1000 by 500
    // gives scale 2, size 2000 by 1000 and origin (-500, 0).
    coverScale = std::max(float(output.Width) / float(area.Width), float(output.Height) / float(area.Height));
    screenSize = {float(area.Width) * coverScale, float(area.Height) * coverScale};
    origin = {(float(output.Width) - screenSize.x) / 2, (float(output.Height) - screenSize.y) / 2};
    DrawCanvases(true);
    // Flushed before Draw pushes the viewport clip, which would cut these triangles back to the
    // screen.
    Batch().Flush();
    coverScale = 1;
    origin = keptOrigin;
    screenSize = keptSize;
}

Vec2 SceneDrawer::ToScreen(Vec3 world) const {
    // Needs a camera: ClipOf and DrawWorld return early without one.
    return camera->WorldToScreen(world) + origin;
}

// Each change of clip ends the batch: the triangles before it were meant for the old one.
void SceneDrawer::UseClip(int clip) {
    if (clip == activeClip) return;
    Batch().Flush();
    // The old clip goes first, so only one world clip lies above the viewport's. Nested clips lose
    // nothing, as ClipOf stored them already cut to their parents.
    if (activeClip != NoClip) renderer.PopClip();
    if (clip != NoClip) renderer.PushClip(worldClips[size_t(clip)]);
    activeClip = clip;
}

void SceneDrawer::DrawWorld() {
    if (!camera) return;
    for (const WorldItem& item : worldItems) {
        UseClip(item.Clip);
        switch (item.What) {
            case Kind::Sprite:
                DrawSprite(static_cast<const SpriteRenderer&>(*item.Item));
                break;
            case Kind::Outline:
                DrawOutline(static_cast<const BorderOutline&>(*item.Item));
                break;
            case Kind::Particles:
                DrawParticles(static_cast<const ParticleBurst&>(*item.Item));
                break;
            case Kind::Figure:
                DrawWorldFigure(static_cast<const Skeleton&>(*item.Item));
                break;
        }
    }
    // Restores the viewport clip, so the canvases in front are not cut and Draw's own PopClip
    // matches its push.
    UseClip(NoClip);
}

void SceneDrawer::DrawSprite(const SpriteRenderer& sprite) {
    if (!sprite.sprite || sprite.sprite->Texture < 0) return;
    const Transform& transform = sprite.GetTransform();
    const Vec3 scale = transform.LossyScale();
    const Vec2 size = sprite.DrawSize();
    const float rotation = transform.Rotation();
    const ScreenFrame frame(ToScreen(transform.Position()), rotation, cameraPixelsPerUnit);
    const std::array<Vec2, 4> quad = frame.Quad(size.x * scale.x / 2, size.y * scale.y / 2);
    // Only upright quads are snapped; rounding the corners of a tilted one would bend its shape.
    // The remainder test also accepts whole turns such as 720 or -360.
    Batch().AddQuad(sprite.sprite->Texture, std::fmod(rotation, 360.f) == 0 ? Snapped(quad) : quad,
                    SpriteUvs(sprite.sprite, sprite.FlipX), sprite.color);
}

void SceneDrawer::DrawOutline(const BorderOutline& outline) {
    if (outline.Indices().empty() || outline.color.a <= 0) return;
    const Transform& transform = outline.GetTransform();
    const Vec3 scale = transform.LossyScale();
    const ScreenFrame frame(ToScreen(transform.Position()), transform.Rotation(), cameraPixelsPerUnit);
    Mesh& mesh = Batch().For(Renderer::Untextured);
    // Outline indices count from 0, so they are shifted past the vertices already in the shared
    // mesh: with 8 there, index 2 becomes 10.
    const int base = int(mesh.Vertices.size());
    // On whole pixels: the band's straight runs then meet their corners without cracks.
    for (Vec2 v : outline.Vertices()) {
        const Vec2 p = frame(v.x * scale.x, v.y * scale.y);
        mesh.Vertices.push_back({{std::round(p.x), std::round(p.y)}, {}, outline.color});
    }
    const std::vector<int>& indices = outline.Indices();
    for (int index : indices) mesh.Indices.push_back(base + index);
    // Each edge is a quad split along one diagonal (a, a', b / b, a', b'); some rasterizers leave
    // a crack along it. An opaque band is covered once more, split along the other diagonal.
    if (outline.color.a < 1) return;
    for (size_t i = 0; i + 5 < indices.size(); i += 6) {
        // Six indices make one edge, with a, a', b first and b' last. The new triangles a b b' and
        // a b' a' meet along a to b'.
        const int a = base + indices[i], inner = base + indices[i + 1], b = base + indices[i + 2],
                  bInner = base + indices[i + 5];
        mesh.Indices.insert(mesh.Indices.end(), {a, b, bInner, a, bInner, inner});
    }
}

void SceneDrawer::DrawParticles(const ParticleBurst& burst) {
    const int texture = TextureOf(burst.sprite);
    const std::array<Vec2, 4> uvs = SpriteUvs(burst.sprite, false);
    for (const ParticleBurst::Particle& p : burst.Particles()) {
        // Without a positive life the particle counts as fully aged, which makes it invisible and
        // avoids dividing by zero.
        const float age = p.Life > 0 ? std::clamp(p.Age / p.Life, 0.f, 1.f) : 1;
        Color tint = burst.StartColor;
        // At half its life a particle keeps alpha 0.75, and a Size of 10 has shrunk to 8, so half
        // is 4.
        tint.a *= 1 - age * age;  // bright most of the way, then gone
        const float half = p.Size * (1 - 0.4f * age) / 2;
        const ScreenFrame frame(ToScreen({p.Position.x, p.Position.y, 0}), p.Rotation, cameraPixelsPerUnit);
        Batch().AddQuad(texture, frame.Quad(half, half), uvs, tint);
    }
}

void SceneDrawer::DrawWorldFigure(const Skeleton& skeleton) {
    const Transform& transform = skeleton.GetTransform();
    // The absolute value keeps the height positive when the figure is mirrored vertically.
    const float height = FigureWorldHeight * std::fabs(transform.LossyScale().y) * cameraPixelsPerUnit;
    AppendFigure(skeleton, ToScreen(transform.Position()), height, 1, Figures,
                 Batch().For(Renderer::Untextured));
}

}  // namespace chainfall::platform
