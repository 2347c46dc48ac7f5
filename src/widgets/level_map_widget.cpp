/*
 * Builds one map as a tall scrolling strip and translates between level numbers, places on the
 * strip and the scroll offset. Build creates the ground, path dots, buttons and avatar in that
 * order; the queries afterwards read the scroll position and the avatar's standing point.
 * LevelMapLayout measures from the strip's bottom-left corner, but children are placed from its
 * centre, so positions pass through InStrip on the way out and are shifted back when read. The
 * buttons still need ParseLevelButton to show the player's progress.
 */
#include "widgets/level_map_widget.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "art/sprite_names.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "widgets/level_avatar.h"
#include "widgets/level_button.h"
#include "widgets/level_map_layout.h"
#include "widgets/ui_builder.h"

namespace chainfall {

using platform::GameObject;
using platform::Vec2;
using Layout = LevelMapLayout;

namespace {

constexpr int PatchCount = 70;
constexpr float DotSize = 36;
constexpr float SceneryClearance = 190;  // scenery keeps this far from the path
constexpr float SceneryBaseSize = 170;

// The same scenery every time a map is shown: a fixed pseudo-random value in 0..1 per number.
float Scatter(uint32_t n) {
    // Mixes the bits so that neighbouring numbers give unrelated values. Only the low 24 bits are
    // kept because a float holds those exactly; the result can be exactly 1, which callers using
    // it as an index must allow for.
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    return float(n & 0xffffffu) / float(0xffffffu);
}

// From the strip's bottom-left corner to a position relative to its centre.
Vec2 InStrip(Vec2 fromCorner) {
    return {fromCorner.x - Layout::Width / 2, fromCorner.y - Layout::Height / 2};
}

}  // namespace

GameObject& LevelMapWidget::Strip() const {
    return scrollView->Object();
}

int LevelMapWidget::FirstLevel() const {
    // Map 0 starts at level 1 and map 2 at level 201.
    return indexMap * Layout::Levels + 1;
}

LevelButton* LevelMapWidget::Button(int level) const {
    // Relies on BuildButtons adding the buttons in level order. A level of another map falls
    // outside the range and gives null.
    const int index = level - FirstLevel();
    return index >= 0 && index < int(buttons.size()) ? buttons[size_t(index)] : nullptr;
}

Vec2 LevelMapWidget::AvatarSpot(int level) const {
    // The level must belong to this map: its index is not clamped, so any other level gives a spot
    // beyond the path's ends.
    const Vec2 button = Layout::LevelPoint(level - FirstLevel() + 1);
    return InStrip({button.x, button.y + Layout::AvatarLift});
}

std::vector<Vec2> LevelMapWidget::AvatarPath(int fromLevel, int toLevel) const {
    std::vector<Vec2> path = Layout::PathBetween(fromLevel - FirstLevel() + 1, toLevel - FirstLevel() + 1);
    // Lifts every point just as AvatarSpot does, so a walk starts and ends exactly where the
    // avatar stands.
    for (Vec2& p : path) p = InStrip({p.x, p.y + Layout::AvatarLift});
    return path;
}

float LevelMapWidget::ViewHeight() const {
    const auto* view = Object().GetComponent<platform::RectTransform>();
    return view ? view->Size().y : 0;
}

float LevelMapWidget::ScrollOffset() const {
    return scrollView ? scrollView->AnchoredPosition().y : 0;
}

void LevelMapWidget::CentreOn(int level) {
    // A level of another map is taken as the nearest end of this one.
    const int index = std::clamp(level - FirstLevel() + 1, 1, Layout::Levels);
    scrollView->SetAnchoredPosition({0, Layout::CentringOffset(index, ViewHeight())});
    // Speed left over from a drag would otherwise carry the strip away from the level just
    // centred.
    if (scrollRect) scrollRect->Velocity = 0;
}

int LevelMapWidget::LevelAtHeight(float fromBottom) const {
    // Inverts the height part of PathPoint and rounds to the nearest button. A height of 810 gives
    // 2.25, which rounds to 2, so the third level of the map.
    const int index = int(std::lround((fromBottom - Layout::BottomMargin) / Layout::Spacing)) + 1;
    return FirstLevel() + std::clamp(index, 1, Layout::Levels) - 1;
}

int LevelMapWidget::CentredLevel() const {
    // The view's top lies ScrollOffset below the strip's top, and its middle half a view lower.
    // Near the ends this can differ from the level given to CentreOn: scrolled to the bottom with
    // a view of 1920, the middle is at height 960, which is the fourth level.
    return LevelAtHeight(Layout::Height - ScrollOffset() - ViewHeight() / 2);
}

int LevelMapWidget::AvatarNear() const {
    // Undoes the lift and the centring of AvatarSpot. Standing leaves out the hop and bob, so
    // these cannot tip the result to another level; 0 means there is no avatar.
    return avatar ? LevelAtHeight(avatar->Standing().y + Layout::Height / 2 - Layout::AvatarLift) : 0;
}

// Soft patches of lighter and darker ground, then scenery beside the path, never on it.
void LevelMapWidget::BuildGround() {
    const MapTheme& theme = MapTheme::Of(indexMap);
    GameObject& strip = Strip();
    // The ground takes the touches that fall between the buttons, so a drag anywhere scrolls.
    UiBuilder::AddFullScreenImage(strip, "Ground", theme.Ground);
    // Each map gets its own stretch of Scatter numbers. The strides of 4 and 5 below cover the
    // four values each item draws, so items share none; changing any of these numbers rearranges
    // the scenery.
    const uint32_t seed = uint32_t(indexMap) * 7919u;
    for (int i = 0; i < PatchCount; ++i) {
        const uint32_t n = seed + uint32_t(i) * 4u;
        // The height is cut into 70 equal bands with one patch starting in each, so patches spread
        // over the whole strip instead of clumping.
        const Vec2 at{Layout::Width * Scatter(n), Layout::Height * (float(i) + Scatter(n + 1)) / PatchCount};
        const float width = 360 + 420 * Scatter(n + 2);
        platform::Image& patch =
            UiBuilder::AddArt(strip, "Patch", sprite_names::MapPatch,
                              {width, width * (0.4f + 0.2f * Scatter(n + 3))}, InStrip(at));
        patch.color = i % 2 ? theme.GroundLight : theme.GroundDark;
    }
    for (int i = 0; i < Layout::Levels * 2; ++i) {
        const uint32_t n = seed + 100000u + uint32_t(i) * 5u;
        // Two items per level, each at a random place in the half level before i / 2, so the first
        // may stand slightly below level 1.
        const float along = float(i) / 2 + Scatter(n) * 0.5f - 0.5f;
        const Vec2 path = Layout::PathPoint(along);
        // Scenery goes on the wider side, opposite to the path's swing. For a path at x 840 the
        // room is 650, so reach runs from 60 to 650 and x from 650, exactly the clearance away,
        // down to 60, which the clamp below lifts to 70.
        const float room = path.x > Layout::Width / 2 ? path.x - SceneryClearance
                                                      : Layout::Width - path.x - SceneryClearance;
        const float reach = 60 + std::max(0.f, room - 60) * Scatter(n + 1);
        const float x = path.x > Layout::Width / 2 ? path.x - SceneryClearance - reach + 60
                                                   : path.x + SceneryClearance + reach - 60;
        // The factor stays just under 3 so that a Scatter value of 1 still gives index 2, the last
        // kind.
        const size_t kind = size_t(Scatter(n + 2) * 2.999f);
        const float size = SceneryBaseSize * (0.75f + 0.5f * Scatter(n + 3));
        platform::Image& item = UiBuilder::AddArt(strip, "Scenery", theme.Scenery[kind], {size, size},
                                                  InStrip({std::clamp(x, 70.f, Layout::Width - 70), path.y}));
        item.color = theme.SceneryTints[kind];
    }
}

void LevelMapWidget::BuildPath() {
    const MapTheme& theme = MapTheme::Of(indexMap);
    // Steps 1 to 4 only: steps 0 and 5 would fall on the buttons themselves. No dots follow the
    // last level.
    for (int level = 1; level < Layout::Levels; ++level)
        for (int step = 1; step < Layout::StepsBetweenLevels; ++step) {
            const float along = float(level - 1) + float(step) / Layout::StepsBetweenLevels;
            platform::Image& dot = UiBuilder::AddArt(Strip(), "Dot", sprite_names::MapDot, {DotSize, DotSize},
                                                     InStrip(Layout::PathPoint(along)));
            dot.color = theme.Path;
        }
}

void LevelMapWidget::BuildButtons() {
    for (int index = 1; index <= Layout::Levels; ++index)
        buttons.push_back(
            &LevelButton::Build(Strip(), FirstLevel() + index - 1, InStrip(Layout::LevelPoint(index))));
}

LevelMapWidget& LevelMapWidget::Build(GameObject& area, int map) {
    // The map number and the strip must be set before the three build steps, which take the theme
    // and level numbers from one and add their children to the other.
    auto& widget = area.AddComponent<LevelMapWidget>();
    widget.indexMap = map;
    widget.scrollRect = &area.AddComponent<platform::ScrollRect>();
    GameObject& strip = area.CreateChild("ScrollView");
    widget.scrollView = &strip.AddComponent<platform::RectTransform>();
    // Anchored and pivoted at the top edge, the strip has offset 0 when its top meets the view's
    // top, and the offset grows as it moves up. CentringOffset and ScrollOffset depend on this.
    // The zero width delta makes it as wide as the area.
    widget.scrollView->AnchorMin = {0, 1};
    widget.scrollView->AnchorMax = {1, 1};
    widget.scrollView->Pivot = {0.5f, 1};
    widget.scrollView->SizeDelta = {0, Layout::Height};
    widget.scrollRect->Content = widget.scrollView;
    widget.BuildGround();
    widget.BuildPath();
    widget.BuildButtons();
    widget.avatar = &LevelAvatar::Build(strip);
    return widget;
}

}  // namespace chainfall
