/*
 * Advances named animations on numbered tracks by keeping time only; it draws nothing itself.
 * Setting or queueing an animation writes the track, and the per-frame update then moves its
 * clock, swaps in the queued animation when its countdown ends, wraps loops and asks the engine
 * for the next frame it needs. Each track caches where its animation's length is stored, so code
 * that changes a track's animation must also reset that cache entry.
 */
#include "platform/scene/skeleton.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/engine.h"

namespace chainfall::platform {
namespace {
constexpr float kEpsilon = 1e-5f;  // frame times summed in floating point must still reach the delay
}  // namespace

void Skeleton::SetDuration(const std::string& animation, float seconds) {
    for (NamedDuration& d : durations)
        if (d.Animation == animation) {
            // Tracks cache a position in this list, not the length, so a changed length takes
            // effect without a reset.
            d.Seconds = seconds;
            return;
        }
    durations.push_back({animation, seconds});
    std::fill(trackDurations.begin(), trackDurations.end(), kUnknown);  // a name may now be known
}

// An unlisted name is cached as kNone and runs for 1 second until SetDuration adds it.
float Skeleton::LengthOf(size_t track) {
    int& found = trackDurations[track];
    if (found == kUnknown) {
        const auto it = std::find_if(durations.begin(), durations.end(), [&](const NamedDuration& d) {
            return d.Animation == tracks[track].Animation;
        });
        found = it == durations.end() ? kNone : int(it - durations.begin());
    }
    return found == kNone ? 1.f : durations[size_t(found)].Seconds;
}

float Skeleton::Duration(std::string_view animation) const {
    for (const NamedDuration& d : durations)
        if (d.Animation == animation) return d.Seconds;
    return 1.f;
}

// Grows both vectors together so every track has a cache slot. Growing may move the tracks, so
// references from earlier calls must not be kept. Callers rule out negative numbers first.
Skeleton::Track& Skeleton::At(int track) {
    if (track >= int(tracks.size())) {
        tracks.resize(track + 1);
        trackDurations.resize(tracks.size(), kUnknown);
    }
    return tracks[track];
}

void Skeleton::SetAnimation(int track, const std::string& animation, bool loop) {
    if (track < 0) return;
    Track& t = At(track);
    t.Animation = animation;
    trackDurations[size_t(track)] = kUnknown;
    t.Loop = loop;
    t.Time = 0;
    t.Next.clear();
}

void Skeleton::AddAnimation(int track, const std::string& animation, bool loop, float delay) {
    if (track < 0) return;
    Track& t = At(track);
    // With nothing to follow and no delay, it starts now instead of at the next Update.
    if (t.Animation.empty() && delay <= 0) {
        SetAnimation(track, animation, loop);
        return;
    }
    t.Next = animation;
    t.NextLoop = loop;
    t.NextDelay = delay;
    // At 0.75 s into a 1 s animation, a delay of 0.5 gives 0.75 s to wait; a negative delay counts
    // as 0.
    t.NextIn = std::max(0.f, delay) + RemainingTime(t);
}

float Skeleton::RemainingTime(const Track& t) const {
    if (t.Animation.empty()) return 0;
    const float length = Duration(t.Animation);
    if (length <= 0) return 0;
    return t.Loop ? length - std::fmod(t.Time, length) : std::max(0.f, length - t.Time);
}

const Skeleton::Track* Skeleton::GetTrack(int track) const {
    return track >= 0 && track < int(tracks.size()) ? &tracks[track] : nullptr;
}

const std::string& Skeleton::CurrentAnimation(int track) const {
    static const std::string none;
    const Track* t = GetTrack(track);
    return t ? t->Animation : none;
}

void Skeleton::Update(float dt) {
    for (size_t i = 0; i < tracks.size(); ++i) {
        Track& t = tracks[i];
        if (t.Animation.empty() && t.Next.empty()) continue;
        t.Time += dt;
        if (!t.Next.empty()) {
            t.NextIn -= dt;
            // With 0.01 s to go and a frame of 0.016 s, NextIn becomes -0.006 and the new
            // animation starts 0.006 s in.
            if (t.NextIn <= kEpsilon) {
                t.Animation = std::move(t.Next);
                trackDurations[i] = kUnknown;
                t.Loop = t.NextLoop;
                t.Time = std::max(0.f, -t.NextIn);  // the part of this frame after the switch
                t.Next.clear();
            }
        }
        // Read after the switch, so that a new animation wraps by its own length.
        const float length = LengthOf(i);
        if (t.Loop && length > 0 && t.Time >= length) t.Time = std::fmod(t.Time, length);
        AskForNextFrame(t, length);
    }
}

// A looping animation is a decoration (posed at its steps); one that plays once is watched
// frame by frame; a queued one is waited for.
void Skeleton::AskForNextFrame(const Track& t, float length) const {
    Engine& engine = Engine::Current();
    if (!t.Next.empty()) engine.WakeIn(std::max(0.f, t.NextIn));
    if (t.Animation.empty()) return;
    // An animation that plays once asks for nothing more after reaching its length.
    if (t.Loop)
        engine.WakeForDecorationIn(Engine::UntilNextDecorationStep(t.Time));
    else if (t.Time < length)
        engine.WakeIn(0);
}

}  // namespace chainfall::platform
