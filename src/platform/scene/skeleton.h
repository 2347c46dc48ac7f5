#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace chainfall::platform {

// Stand-in for a skeletal animation runtime: named animations play on tracks, a queued one follows
// `delay` seconds after the current one ends (a looping one ends with the loop in progress).
// One animation waits per track: queueing another replaces it. The drawing code poses the figure
// from the track state, a looping animation at its decoration steps (Engine::DecorationTime).
class Skeleton final : public Component {
public:
    struct Track {
        std::string Animation;
        bool Loop = false;
        float Time = 0;
        std::string Next;
        bool NextLoop = false;
        float NextDelay = 0;
        float NextIn = 0;  // seconds until Next starts
    };

    void SetDuration(const std::string& animation, float seconds);
    float Duration(std::string_view animation) const;
    void SetAnimation(int track, const std::string& animation, bool loop);
    void AddAnimation(int track, const std::string& animation, bool loop, float delay = 0);
    const Track* GetTrack(int track) const;
    const std::string& CurrentAnimation(int track = 0) const;

protected:
    void Update(float deltaTime) override;

private:
    Track& At(int track);
    float RemainingTime(const Track& track) const;  // until the current animation (or loop) ends
    void AskForNextFrame(const Track& track, float length) const;
    // Duration(tracks[track].Animation), found once per animation a track plays.
    float LengthOf(size_t track);
    static constexpr int kUnknown = -2, kNone = -1;

    struct NamedDuration {
        std::string Animation;
        float Seconds;
    };

    std::vector<Track> tracks;
    // Looked up every frame; a figure has a handful of animations, so a short list searched by
    // name does better than hashing the name.
    std::vector<NamedDuration> durations;
    std::vector<int> trackDurations;  // per track: its animation's place in `durations`
};

}  // namespace chainfall::platform
