/*
 * Turns the JSON sound catalogue into clips looked up by name. FromJson reads each entry into a
 * name and a recipe, and hands the list to a ClipCatalogue that is shared by all configs built
 * from the same file name and content. Instance fetches the config through the engine's asset
 * loader, and GetAudioByName searches its catalogue in order, remembering what it finds.
 */
#include "audio/sound_configs.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "audio/clip_catalogue.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/json_fields.h"
#include "platform/runtime/engine.h"
#include "platform/services/log.h"

namespace chainfall {

SoundConfigs* SoundConfigs::Instance() {
    platform::AssetLoader* assets = platform::Engine::Current().assets;
    static const std::string path = Path;  // built once: this runs for every sound played
    // The pointer is borrowed: get() gives the caller no share of ownership, so it must not be
    // deleted.
    return assets ? assets->Load<SoundConfigs>(path).get() : nullptr;
}

std::shared_ptr<const platform::AudioClip> SoundConfigs::GetAudioByName(const std::string& key) {
    // Only hits are remembered. An unknown name is searched for, and logged, again on each
    // request.
    if (auto it = temps.find(key); it != temps.end()) return it->second;
    for (size_t i = 0; i < clips->Size(); ++i) {
        if (clips->Name(i) == key) {
            auto clip = clips->Clip(i);
            temps.emplace(key, clip);
            return clip;
        }
    }
    platform::Log::Error("CLIP NULL: " + key);
    return nullptr;
}

std::vector<std::shared_ptr<const platform::AudioClip>> SoundConfigs::AllClips() const {
    std::vector<std::shared_ptr<const platform::AudioClip>> all;
    for (size_t i = 0; i < clips->Size(); ++i) all.push_back(clips->Clip(i));
    return all;
}

namespace {

std::vector<ClipCatalogue::Entry> ReadEntries(const nlohmann::json& json, const std::string& file) {
    const nlohmann::json& entries =
        platform::AsArray(platform::Require(json, "sounds", file), file, "sounds");
    std::vector<ClipCatalogue::Entry> read;
    read.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string origin = file + ": " + platform::Indexed("sounds", i);
        std::string name = platform::AsString(platform::Require(entries[i], "name", origin), origin, "name");
        // The name is the lookup key, so an entry without one is refused while loading.
        if (name.empty()) platform::ThrowFieldError(origin, "name", "must not be empty");
        read.push_back({std::move(name), ReadSoundRecipe(entries[i], origin)});
    }
    return read;
}

}  // namespace

SoundConfigs SoundConfigs::FromJson(const nlohmann::json& json, const std::string& file) {
    // Every level start loads the catalogue anew, and tools start hundreds of runs in one
    // process: the same catalogue gives the same clips, which are never changed, so they are shared.
    static std::mutex guard;
    static std::map<std::string, std::shared_ptr<ClipCatalogue>> shared;
    // dump() writes object fields in sorted order without the file's spacing, so reformatting the
    // JSON still finds the shared catalogue.
    const std::string key = file + "\n" + json.dump();
    SoundConfigs configs;
    // Held while building too, so threads asking for the same catalogue build it once. If an entry
    // throws, nothing is stored.
    std::lock_guard lock(guard);
    if (auto it = shared.find(key); it != shared.end()) {
        configs.clips = it->second;
        return configs;
    }
    configs.clips = std::make_shared<ClipCatalogue>(ReadEntries(json, file));
    shared.emplace(key, configs.clips);
    return configs;
}

}  // namespace chainfall
