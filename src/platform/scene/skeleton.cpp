#include "platform/scene/skeleton.h"

namespace chainfall::platform {

float Skeleton::Duration(const std::string& animation) const {
    auto it = durations.find(animation);
    return it == durations.end() ? 1.f : it->second;
}

Skeleton::Track& Skeleton::At(int track) {
    if (track >= int(tracks.size())) tracks.resize(track + 1);
    return tracks[track];
}

void Skeleton::SetAnimation(int track, const std::string& animation, bool loop) {
    Track& t = At(track);
    t.Animation = animation;
    t.Loop = loop;
    t.Time = 0;
    t.Next.clear();
}

void Skeleton::AddAnimation(int track, const std::string& animation, bool loop, float delay) {
    Track& t = At(track);
    if (t.Animation.empty()) {
        SetAnimation(track, animation, loop);
        return;
    }
    t.Next = animation;
    t.NextLoop = loop;
    t.NextDelay = delay;
}

const Skeleton::Track* Skeleton::GetTrack(int track) const {
    return track < int(tracks.size()) ? &tracks[track] : nullptr;
}

const std::string& Skeleton::CurrentAnimation(int track) const {
    static const std::string none;
    const Track* t = GetTrack(track);
    return t ? t->Animation : none;
}

void Skeleton::Update(float dt) {
    for (Track& t : tracks) {
        if (t.Animation.empty()) continue;
        t.Time += dt;
        const float length = Duration(t.Animation);
        if (!t.Next.empty() && t.Time >= (t.Loop ? t.NextDelay : length + t.NextDelay)) {
            t.Animation = t.Next;
            t.Loop = t.NextLoop;
            t.Time = 0;
            t.Next.clear();
        } else if (t.Loop && t.Time >= length && length > 0) {
            t.Time -= length;
        }
    }
}

}  // namespace chainfall::platform
