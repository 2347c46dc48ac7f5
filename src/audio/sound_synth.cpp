#include "audio/sound_synth.h"

#include "audio/clip_synth.h"
#include "audio/music_synth.h"
#include "platform/assets/json_fields.h"

namespace chainfall {

platform::AudioClip SynthesizeSound(const nlohmann::json& entry, std::string name,
                                    const std::string& origin) {
    std::string kind = platform::ReadString(entry, "kind", origin, "sound");
    if (kind == "music") return SynthesizeMusic(MusicParams::FromJson(entry, origin), std::move(name));
    if (kind != "sound") platform::ThrowExpected(origin, "kind", "\"sound\" or \"music\"", entry.at("kind"));
    return SynthesizeClip(ClipParams::FromJson(entry, origin), std::move(name));
}

}  // namespace chainfall
