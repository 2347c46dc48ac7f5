#include "audio/sound_configs.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "audio/sound_synth.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/json_fields.h"
#include "platform/runtime/engine.h"
#include "platform/services/log.h"

namespace chainfall {

SoundConfigs* SoundConfigs::Instance() {
    platform::AssetLoader* assets = platform::Engine::Current().assets;
    static const std::string path = Path;  // built once: this runs for every sound played
    return assets ? assets->Load<SoundConfigs>(path).get() : nullptr;
}

std::shared_ptr<const platform::AudioClip> SoundConfigs::GetAudioByName(const std::string& key) {
    if (auto it = temps.find(key); it != temps.end()) return it->second;
    for (const auto& clip : sounds) {
        if (clip->Name == key) {
            temps.emplace(key, clip);
            return clip;
        }
    }
    platform::Log::Error("CLIP NULL: " + key);
    return nullptr;
}

namespace {

using Clips = std::vector<std::shared_ptr<const platform::AudioClip>>;

Clips Synthesize(const nlohmann::json& json, const std::string& file) {
    const nlohmann::json& entries =
        platform::AsArray(platform::Require(json, "sounds", file), file, "sounds");
    Clips clips;
    clips.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string origin = file + ": " + platform::Indexed("sounds", i);
        std::string name = platform::AsString(platform::Require(entries[i], "name", origin), origin, "name");
        if (name.empty()) platform::ThrowFieldError(origin, "name", "must not be empty");
        clips.push_back(std::make_shared<const platform::AudioClip>(
            SynthesizeSound(entries[i], std::move(name), origin)));
    }
    return clips;
}

}  // namespace

SoundConfigs SoundConfigs::FromJson(const nlohmann::json& json, const std::string& file) {
    // Synthesis is the bulk of a level start, and tools start hundreds of runs in one process:
    // the same catalogue gives the same clips, which are never changed, so they are shared.
    static std::mutex guard;
    static std::map<std::string, Clips> synthesized;
    const std::string key = file + "\n" + json.dump();
    SoundConfigs configs;
    {
        std::lock_guard lock(guard);
        if (auto it = synthesized.find(key); it != synthesized.end()) {
            configs.sounds = it->second;
            return configs;
        }
    }
    configs.sounds = Synthesize(json, file);
    std::lock_guard lock(guard);
    synthesized.emplace(key, configs.sounds);
    return configs;
}

}  // namespace chainfall
