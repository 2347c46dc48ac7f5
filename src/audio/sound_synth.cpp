/*
 * Reads a catalogue entry into either effect or music parameters, and later synthesizes the clip
 * with the matching generator. Keeping the two steps apart lets entries be checked without making
 * any audio.
 */
#include "audio/sound_synth.h"

#include "platform/assets/json_fields.h"

namespace chainfall {

SoundRecipe ReadSoundRecipe(const nlohmann::json& entry, const std::string& origin) {
    std::string kind = platform::ReadString(entry, "kind", origin, "sound");
    if (kind == "music") return MusicParams::FromJson(entry, origin);
    // An absent kind reads as "sound", so this line is reached only when the field exists and at()
    // finds it.
    if (kind != "sound") platform::ThrowExpected(origin, "kind", "\"sound\" or \"music\"", entry.at("kind"));
    return ClipParams::FromJson(entry, origin);
}

platform::AudioClip SynthesizeSound(const SoundRecipe& recipe, std::string name) {
    if (const MusicParams* music = std::get_if<MusicParams>(&recipe))
        return SynthesizeMusic(*music, std::move(name));
    return SynthesizeClip(std::get<ClipParams>(recipe), std::move(name));
}

platform::AudioClip SynthesizeSound(const nlohmann::json& entry, std::string name,
                                    const std::string& origin) {
    return SynthesizeSound(ReadSoundRecipe(entry, origin), std::move(name));
}

}  // namespace chainfall
