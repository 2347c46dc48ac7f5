/*
 * Makes each clip once, on the worker or on the calling thread: both go through Clip, where the
 * slot's once_flag lets one synthesize while the other waits.
 */
#include "audio/clip_catalogue.h"

#include <utility>

namespace chainfall {

ClipCatalogue::ClipCatalogue(std::vector<Entry> entries, bool synthesizeAhead) {
    slots.reserve(entries.size());
    for (Entry& entry : entries) {
        slots.push_back(std::make_unique<Slot>());
        slots.back()->Source = std::move(entry);
    }
    // Started after the slots are filled, because the worker reads the vector without a lock.
    if (synthesizeAhead) worker = std::jthread([this](std::stop_token stop) { SynthesizeAll(stop); });
}

std::shared_ptr<const platform::AudioClip> ClipCatalogue::Clip(size_t index) {
    Slot& slot = *slots[index];
    std::call_once(slot.Once, [&slot] {
        slot.Made = std::make_shared<const platform::AudioClip>(
            SynthesizeSound(slot.Source.Recipe, slot.Source.Name));
        // Set after Made, so a true flag means the clip is ready.
        slot.Done = true;
    });
    return slot.Made;
}

void ClipCatalogue::SynthesizeAll(const std::stop_token& stop) {
    for (size_t i = 0; i < slots.size() && !stop.stop_requested(); ++i) Clip(i);
}

}  // namespace chainfall
