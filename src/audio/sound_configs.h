#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace chainfall {

class ClipCatalogue;

// The catalogue of every clip the game plays, by name. Every entry is read when the catalogue
// loads, so a malformed one is reported once, at start; the clips are synthesized on a worker
// from then on, and a clip asked for sooner is made at once.
class SoundConfigs {
public:
    static constexpr const char* Path = "Sounds/SoundConfigs";

    // The catalogue of the running engine's asset loader, loaded on first use; null when there
    // is no loader or the catalogue cannot be read (the loader logs why).
    static SoundConfigs* Instance();

    // The first clip named key; null, with "CLIP NULL: " and the key logged, when there is none.
    std::shared_ptr<const platform::AudioClip> GetAudioByName(const std::string& key);
    // Every clip, in catalogue order (synthesizing those not made yet); a clip's name is its key.
    std::vector<std::shared_ptr<const platform::AudioClip>> AllClips() const;
    const ClipCatalogue& Clips() const { return *clips; }

    // {"sounds": [{"name": "Button", <synthesis parameters>}, ...]}; throws AssetError.
    static SoundConfigs FromJson(const nlohmann::json& json, const std::string& file);

private:
    std::shared_ptr<ClipCatalogue> clips;
    std::unordered_map<std::string, std::shared_ptr<const platform::AudioClip>> temps;
};

}  // namespace chainfall
