/*
 * Draws a simple character as coloured triangles, computed afresh on each call from the animation
 * on track 0. PoseOf turns the clip's name and its position in the loop into a few numbers, and
 * AppendFigure places the body parts from them and from the height. Parts are appended back to
 * front, since later triangles cover earlier ones, and no state is kept between calls.
 */
#include "platform/render/figure_drawer.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "platform/scene/skeleton.h"

namespace chainfall::platform {
namespace {

constexpr float Tau = 2 * std::numbers::pi_v<float>;
constexpr int Segments = 24;

struct Pose {
    float Bob = 0;         // body lift, in figure heights
    float LeftArm = 0.3f;  // radians above hanging
    float RightArm = 0.3f;
    float EyeOpen = 1;  // 0 closed .. 1 open
};

bool Has(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}

Pose PoseOf(const Skeleton& skeleton) {
    Pose pose;
    const Skeleton::Track* track = skeleton.GetTrack(0);
    if (!track || track->Animation.empty()) return pose;
    const std::string_view name = track->Animation;
    const float length = skeleton.Duration(track->Animation);
    // Fraction of the loop already played: a time of 2.5 in a clip of length 2 gives 0.25. A clip
    // without a length stays at phase 0, which avoids dividing by zero.
    const float phase = length > 0 ? std::fmod(track->Time / length, 1.f) : 0;
    const float wave = std::sin(phase * Tau);
    pose.Bob = 0.015f * wave;
    if (Has(name, "arm")) {
        // A name with neither side in it moves the left arm. The angle swings between 1.75 and
        // 2.65 radians, past horizontal, so the hand stays above the shoulder.
        const bool left = Has(name, "left") || !Has(name, "right");
        (left ? pose.LeftArm : pose.RightArm) = 2.2f + 0.45f * std::sin(phase * Tau * 2);
    }
    if (Has(name, "eye") || Has(name, "wink")) pose.EyeOpen = phase > 0.8f && phase < 0.95f ? 0.1f : 1;
    // Comes last because it replaces the bob and arm angles set above; fabs keeps the figure from
    // sinking below its rest height.
    if (Has(name, "jump") || Has(name, "win") || Has(name, "happy")) {
        pose.Bob = 0.12f * std::fabs(wave);
        pose.LeftArm = pose.RightArm = 2.4f;
    }
    return pose;
}

void AppendEllipse(Mesh& mesh, Vec2 centre, Vec2 radii, Color color) {
    const int first = int(mesh.Vertices.size());
    mesh.Vertices.push_back({centre, {}, color});
    for (int i = 0; i < Segments; ++i) {
        const float a = Tau * float(i) / Segments;
        mesh.Vertices.push_back(
            {{centre.x + std::cos(a) * radii.x, centre.y + std::sin(a) * radii.y}, {}, color});
    }
    // A fan around the centre vertex; the modulo closes the rim, so i = 23 joins rim points 23 and
    // 0.
    for (int i = 0; i < Segments; ++i)
        mesh.Indices.insert(mesh.Indices.end(), {first, first + 1 + i, first + 1 + (i + 1) % Segments});
}

void AppendCircle(Mesh& mesh, Vec2 centre, float radius, Color color) {
    AppendEllipse(mesh, centre, {radius, radius}, color);
}

// An arm from the shoulder, turned `lift` radians up from hanging; side -1 left, +1 right.
void AppendArm(Mesh& mesh, Vec2 shoulder, float length, float radius, float lift, float side, Color color) {
    const Vec2 hand{shoulder.x + side * std::sin(lift) * length, shoulder.y + std::cos(lift) * length};
    const Vec2 along = hand - shoulder;
    const float size = along.Length();
    if (size <= 0) return;
    const Vec2 across{-along.y / size * radius, along.x / size * radius};
    mesh.AddQuad({shoulder + across, {}, color}, {hand + across, {}, color}, {hand - across, {}, color},
                 {shoulder - across, {}, color});
    AppendCircle(mesh, hand, radius * 1.35f, color);
}

Color Faded(Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

}  // namespace

void AppendFigure(const Skeleton& skeleton, Vec2 centre, float height, float alpha, const FigureStyle& style,
                  Mesh& mesh) {
    const Pose pose = PoseOf(skeleton);
    const float h = height;
    // With h = 100 and no bob, the body sits 12 below centre and the head 26 above it.
    const Vec2 body{centre.x, centre.y + 0.12f * h - pose.Bob * h};
    const Vec2 head{body.x, body.y - 0.38f * h};
    const Color outline = Faded(style.Outline, alpha), fill = Faded(style.Body, alpha);
    const float edge = 0.02f * h;
    for (float side : {-1.f, 1.f}) {
        const float lift = side < 0 ? pose.LeftArm : pose.RightArm;
        const Vec2 shoulder{body.x + side * 0.2f * h, body.y - 0.08f * h};
        // The outline is the same arm with a larger radius, drawn first so that only its rim shows
        // around the fill.
        AppendArm(mesh, shoulder, 0.24f * h, 0.05f * h + edge, lift, side, outline);
        AppendArm(mesh, shoulder, 0.24f * h, 0.05f * h, lift, side, fill);
    }
    AppendEllipse(mesh, body, {0.26f * h + edge, 0.3f * h + edge}, outline);
    AppendEllipse(mesh, body, {0.26f * h, 0.3f * h}, fill);
    AppendEllipse(mesh, {body.x, body.y + 0.05f * h}, {0.17f * h, 0.2f * h}, Faded(style.Belly, alpha));
    AppendCircle(mesh, head, 0.2f * h + edge, outline);
    AppendCircle(mesh, head, 0.2f * h, fill);
    for (float side : {-1.f, 1.f}) {
        const Vec2 eye{head.x + side * 0.075f * h, head.y - 0.02f * h};
        // The added 0.004 h keeps a nearly closed eye visible as a thin line.
        AppendEllipse(mesh, eye, {0.032f * h, 0.045f * h * pose.EyeOpen + 0.004f * h},
                      Faded(style.Eye, alpha));
        AppendEllipse(mesh, {head.x + side * 0.13f * h, head.y + 0.07f * h}, {0.04f * h, 0.025f * h},
                      Faded(style.Cheek, alpha));
    }
}

}  // namespace chainfall::platform
