#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/sound_synth.h"
#include "platform/audio/audio_clip.h"

namespace chainfall {

// The clips of one sound catalogue, each synthesized once: ahead, on a worker started with the
// catalogue, or by whoever asks for a clip before the worker got to it. A clip asked for while
// the worker makes it is waited for, so the first sound of a level is never missing.
class ClipCatalogue {
public:
    struct Entry {
        std::string Name;
        SoundRecipe Recipe;
    };

    explicit ClipCatalogue(std::vector<Entry> entries, bool synthesizeAhead = true);
    // The worker stops after the clip it is making.
    ~ClipCatalogue() = default;
    ClipCatalogue(const ClipCatalogue&) = delete;
    ClipCatalogue& operator=(const ClipCatalogue&) = delete;

    size_t Size() const { return slots.size(); }
    const std::string& Name(size_t index) const { return slots[index]->Source.Name; }
    std::shared_ptr<const platform::AudioClip> Clip(size_t index);
    bool IsSynthesized(size_t index) const { return slots[index]->Done.load(); }

private:
    struct Slot {
        Entry Source;
        std::once_flag Once;
        std::shared_ptr<const platform::AudioClip> Made;
        std::atomic<bool> Done = false;
    };

    void SynthesizeAll(const std::stop_token& stop);

    std::vector<std::unique_ptr<Slot>> slots;
    std::jthread worker;  // last: it stops and is joined before the slots go
};

}  // namespace chainfall
