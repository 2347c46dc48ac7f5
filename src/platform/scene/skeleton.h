#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/component.h"

namespace chainfall::platform {

// Stand-in for a skeletal animation runtime: named animations play on tracks, a queued one follows
// when the current one ends. The drawing code poses the figure from the track state.
class Skeleton : public Component {
public:
    struct Track {
        std::string Animation;
        bool Loop = false;
        float Time = 0;
        std::string Next;
        bool NextLoop = false;
        float NextDelay = 0;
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

    std::vector<Track> tracks;
    std::unordered_map<std::string, float> durations;
};

}  // namespace chainfall::platform
