#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/component.h"

namespace chainfall::platform {

// Stand-in for a skeletal animation runtime: named animations play on tracks, a queued one follows
// `delay` seconds after the current one ends (a looping one ends with the loop in progress).
// One animation waits per track: queueing another replaces it. The drawing code poses the figure
// from the track state.
class Skeleton : public Component {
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

    void SetDuration(const std::string& animation, float seconds) { durations[animation] = seconds; }
    float Duration(const std::string& animation) const;
    void SetAnimation(int track, const std::string& animation, bool loop);
    void AddAnimation(int track, const std::string& animation, bool loop, float delay = 0);
    const Track* GetTrack(int track) const;
    const std::string& CurrentAnimation(int track = 0) const;

protected:
    void Update(float deltaTime) override;

private:
    Track& At(int track);
    float RemainingTime(const Track& track) const;  // until the current animation (or loop) ends

    std::vector<Track> tracks;
    std::unordered_map<std::string, float> durations;
};

}  // namespace chainfall::platform
