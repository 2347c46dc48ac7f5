#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/audio/audio_clip.h"

namespace chainfall {

// One catalogue entry to PCM: a music loop when "kind" is "music", a sound effect otherwise
// ("kind" absent or "sound"). Throws AssetError naming origin and the field.
platform::AudioClip SynthesizeSound(const nlohmann::json& entry, std::string name, const std::string& origin);

}  // namespace chainfall
