/*
 * Turns a fixed pool of slots into one stereo stream. Callers claim slots through CreatePlayer or
 * PlayOneShot and steer the former by handle; Mix clears the buffer, adds each playing slot at its
 * own gain times its bus's gain, then runs the sum through the limiter. Advance moves the same
 * slots on without making sound. The public methods here that read or change slots lock the mutex,
 * which is not recursive, so the private helpers expect it held and must not call back into them.
 */
#include "platform/audio/mixer.h"

#include <algorithm>

namespace chainfall::platform {

namespace {

// A stereo clip with an odd number of samples is refused, because Frames would round down and
// leave half a frame over.
bool CanPlay(const std::shared_ptr<const AudioClip>& clip) {
    return clip && (clip->Channels == 1 || clip->Channels == 2) && clip->Samples.size() % clip->Channels == 0;
}

// Adds to what out already holds, so out must be zeroed beforehand, and the frames asked for must
// lie inside the clip. Mono samples go to both sides unchanged.
void Accumulate(const AudioClip& clip, int64_t from, int64_t frames, float gain, float* out) {
    const float* source = clip.Samples.data() + from * clip.Channels;
    if (clip.Channels == 1) {
        for (int64_t i = 0; i < frames; ++i) {
            out[2 * i] += source[i] * gain;
            out[2 * i + 1] += source[i] * gain;
        }
        return;
    }
    for (int64_t i = 0; i < frames * 2; ++i) out[i] += source[i] * gain;
}

}  // namespace

Mixer::Mixer(int poolSize) : slots(size_t(std::max(poolSize, 0))) {}

// A handle matches only while its slot is in use under the same generation: once slot 4 of
// generation 7 is released and claimed again it is generation 8, and the old handle finds null.
Mixer::Slot* Mixer::Find(PlayerHandle player) {
    if (player.Index < 0 || size_t(player.Index) >= slots.size()) return nullptr;
    Slot& slot = slots[size_t(player.Index)];
    return slot.Used && !slot.OneShot && slot.Generation == player.Generation ? &slot : nullptr;
}

const Mixer::Slot* Mixer::Find(PlayerHandle player) const {
    return const_cast<Mixer*>(this)->Find(player);
}

int Mixer::ClaimSlot() {
    for (size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        if (slot.Used) continue;
        uint32_t generation = slot.Generation + 1;
        // The reset drops the last user's clip, gain and flags; the generation is carried across
        // it so that old handles stay stale.
        slot = Slot{};
        slot.Generation = generation;
        slot.Used = true;
        return int(i);
    }
    return -1;
}

PlayerHandle Mixer::CreatePlayer() {
    std::lock_guard lock(mutex);
    int index = ClaimSlot();
    if (index < 0) return {};
    return {index, slots[size_t(index)].Generation};
}

void Mixer::ReleasePlayer(PlayerHandle player) {
    std::shared_ptr<const AudioClip> released;  // freed after the lock, outside the device's way
    std::lock_guard lock(mutex);
    if (Slot* slot = Find(player)) {
        released = std::move(slot->Clip);
        slot->Used = slot->Playing = false;
    }
}

bool Mixer::SetClip(PlayerHandle player, std::shared_ptr<const AudioClip> clip) {
    if (!CanPlay(clip)) return false;
    std::lock_guard lock(mutex);
    Slot* slot = Find(player);
    if (!slot) return false;
    // The old clip moves into the parameter, which outlives the lock guard, so a last reference is
    // freed after unlocking.
    std::swap(slot->Clip, clip);
    slot->Playing = false;
    slot->Position = 0;
    return true;
}

void Mixer::Play(PlayerHandle player) {
    std::lock_guard lock(mutex);
    if (Slot* slot = Find(player); slot && slot->Clip) {
        slot->Position = 0;
        slot->Playing = true;
        // An empty clip ends here at once, looping or not.
        FinishIfEnded(*slot);
    }
}

void Mixer::Stop(PlayerHandle player) {
    std::lock_guard lock(mutex);
    if (Slot* slot = Find(player)) slot->Playing = false;
}

void Mixer::SetVolume(PlayerHandle player, float volume) {
    std::lock_guard lock(mutex);
    if (Slot* slot = Find(player)) slot->Gain = std::clamp(volume, 0.f, 1.f);
}

void Mixer::SetMute(PlayerHandle player, bool muted) {
    std::lock_guard lock(mutex);
    if (Slot* slot = Find(player)) slot->Muted = muted;
}

void Mixer::SetLoop(PlayerHandle player, bool loop) {
    std::lock_guard lock(mutex);
    if (Slot* slot = Find(player)) slot->Looping = loop;
}

void Mixer::SetBus(PlayerHandle player, AudioBus bus) {
    std::lock_guard lock(mutex);
    if (Slot* slot = Find(player)) slot->Bus = bus;
}

void Mixer::SetBusGain(AudioBus bus, float gain) {
    std::lock_guard lock(mutex);
    // There is no upper bound: a gain above 1 is left for the limiter to hold down.
    busGains[int(bus)] = std::max(gain, 0.f);
}

float Mixer::BusGain(AudioBus bus) const {
    std::lock_guard lock(mutex);
    return busGains[int(bus)];
}

bool Mixer::IsPlaying(PlayerHandle player) const {
    std::lock_guard lock(mutex);
    const Slot* slot = Find(player);
    return slot && slot->Playing;
}

bool Mixer::IsLooping(PlayerHandle player) const {
    std::lock_guard lock(mutex);
    const Slot* slot = Find(player);
    return slot && slot->Looping;
}

bool Mixer::IsMuted(PlayerHandle player) const {
    std::lock_guard lock(mutex);
    const Slot* slot = Find(player);
    return slot && slot->Muted;
}

float Mixer::Volume(PlayerHandle player) const {
    std::lock_guard lock(mutex);
    const Slot* slot = Find(player);
    return slot ? slot->Gain : 0.f;
}

bool Mixer::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume, int delayFrames, AudioBus bus) {
    if (!CanPlay(clip)) return false;
    std::lock_guard lock(mutex);
    int index = ClaimSlot();
    if (index < 0) return false;
    Slot& slot = slots[size_t(index)];
    std::swap(slot.Clip, clip);
    slot.OneShot = true;
    slot.Gain = std::clamp(volume, 0.f, 1.f);
    slot.Bus = bus;
    // A delay of 4410 frames starts at -4410, which MixSlot counts up to 0 over 0.1 s of output.
    slot.Position = -std::max(delayFrames, 0);
    slot.Playing = true;
    FinishIfEnded(slot);
    return true;
}

int Mixer::BusySlots() const {
    std::lock_guard lock(mutex);
    return int(std::count_if(slots.begin(), slots.end(), [](const Slot& s) { return s.Used; }));
}

bool Mixer::AnyPlaying() const {
    std::lock_guard lock(mutex);
    return std::any_of(slots.begin(), slots.end(), [](const Slot& s) { return s.Used && s.Playing; });
}

void Mixer::FinishIfEnded(Slot& slot) {
    int64_t length = slot.Clip->Frames();
    if (slot.Position < length) return;
    // The length check keeps an empty looping clip from restarting forever inside MixSlot's loop.
    if (slot.Looping && length > 0) {
        slot.Position = 0;
        return;
    }
    slot.Playing = false;
    // The clip is left for ClaimSlot to drop, so the device's thread does not free it here.
    if (slot.OneShot) slot.Used = false;
}

void Mixer::MixSlot(Slot& slot, float* out, int frames) {
    const AudioClip& clip = *slot.Clip;
    float gain = slot.Muted ? 0.f : slot.Gain * busGains[int(slot.Bus)];
    int64_t done = std::min<int64_t>(frames, std::max<int64_t>(-slot.Position, 0));  // a delayed start
    slot.Position += done;
    // From position 0, a looping 300-frame clip asked for 1024 frames runs 300, 300, 300 and 124,
    // ending at position 124. The position moves on even when muted or without a buffer, so sounds
    // end at the same time either way.
    while (done < frames && slot.Playing) {
        int64_t run = std::min<int64_t>(frames - done, clip.Frames() - slot.Position);
        if (out && gain > 0) Accumulate(clip, slot.Position, run, gain, out + done * OutputChannels);
        slot.Position += run;
        done += run;
        FinishIfEnded(slot);
    }
}

void Mixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + size_t(frames) * OutputChannels, 0.f);
    {
        std::lock_guard lock(mutex);
        for (Slot& slot : slots) {
            if (slot.Used && slot.Playing) MixSlot(slot, out, frames);
        }
    }
    limiter.Process(out, frames);
}

void Mixer::Advance(int frames) {
    if (frames <= 0) return;
    std::lock_guard lock(mutex);
    for (Slot& slot : slots) {
        if (slot.Used && slot.Playing) MixSlot(slot, nullptr, frames);
    }
}

}  // namespace chainfall::platform
