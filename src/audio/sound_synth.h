#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "audio/clip_synth.h"
#include "audio/music_synth.h"
#include "platform/audio/audio_clip.h"

namespace chainfall {

// A catalogue entry's parameters: a music loop when "kind" is "music", a sound effect otherwise
// ("kind" absent or "sound").
using SoundRecipe = std::variant<ClipParams, MusicParams>;

// Throws AssetError naming origin and the field.
SoundRecipe ReadSoundRecipe(const nlohmann::json& entry, const std::string& origin);
platform::AudioClip SynthesizeSound(const SoundRecipe& recipe, std::string name);
// Both of the above.
platform::AudioClip SynthesizeSound(const nlohmann::json& entry, std::string name, const std::string& origin);

}  // namespace chainfall
