#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace chainfall {

// The catalogue of every clip the game plays, by name. Clips are synthesized from their
// parameters when the catalogue loads, so a malformed entry is reported once, at start.
class SoundConfigs {
public:
    static constexpr const char* Path = "Sounds/SoundConfigs";

    std::vector<std::shared_ptr<const platform::AudioClip>> sounds;  // a clip's name is its key

    // The catalogue of the running engine's asset loader, loaded on first use; null when there
    // is no loader or the catalogue cannot be read (the loader logs why).
    static SoundConfigs* Instance();

    // The first clip named key; null, with "CLIP NULL: " and the key logged, when there is none.
    std::shared_ptr<const platform::AudioClip> GetAudioByName(const std::string& key);

    // {"sounds": [{"name": "Button", <synthesis parameters>}, ...]}; throws AssetError.
    static SoundConfigs FromJson(const nlohmann::json& json, const std::string& file);

private:
    std::unordered_map<std::string, std::shared_ptr<const platform::AudioClip>> temps;
};

}  // namespace chainfall
