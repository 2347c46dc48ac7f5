/*
 * Plays sounds by key in two ways. The overload with a volume sends a one-shot straight to the
 * mixer, thinning out repeats within a frame; the other returns a pooled SoundPlayer that can be
 * looped or stopped later. soundEffects holds the pooled players, and sounds lists them under the
 * key each was last used for, which StopSound and the pool limit rely on.
 */
#include "audio/sound_base.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "audio/sound_configs.h"
#include "board/game_trace.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/services/log.h"

namespace chainfall {

namespace {

std::shared_ptr<const platform::AudioClip> ClipOf(const std::string& key) {
    SoundConfigs* configs = SoundConfigs::Instance();
    return configs ? configs->GetAudioByName(key) : nullptr;
}

// A big clear fills the pool every few frames; the refusal is logged without touching the heap.
void LogFullPool(std::string_view key) {
    constexpr std::string_view prefix = "FULL POOL: ";
    std::array<char, 96> line;
    // A key longer than 85 characters is cut, as the 11 of the prefix leave that much of the 96.
    const size_t kept = std::min(key.size(), line.size() - prefix.size());
    std::copy(prefix.begin(), prefix.end(), line.begin());
    std::copy_n(key.begin(), kept, line.begin() + prefix.size());
    platform::Log::Error(std::string_view(line.data(), prefix.size() + kept));
}

}  // namespace

bool SoundBase::Play(const std::string& key, platform::Vec3 /*position*/, float volume) {
    auto clip = ClipOf(key);
    if (!clip) return false;
    // Voice 0 plays at once at the given volume; later starts of the same clip in this frame come
    // later and are scaled by a further VoiceFalloff each. From VoicesPerFrame on nothing more is
    // mixed, yet the call still counts as played and is traced.
    const int voice = NextVoice(clip.get());
    // The board is flat: where a sound starts does not change how it sounds.
    if (voice < VoicesPerFrame) {
        const int delay = int(std::lround(voice * VoiceSpacingSeconds * platform::Mixer::SampleRate));
        const float gain = volume * std::pow(VoiceFalloff, float(voice));
        if (!mixer->PlayOneShot(std::move(clip), gain, delay, bus)) {
            LogFullPool(key);
            return false;
        }
    }
    GameTrace::Sound(key);
    return true;
}

// Returns how often this clip was already started in the current frame: 0, 1, 2 and so on. The
// table is emptied when the frame number changes. Once it is full, a clip not in it gets 0 each
// time, so it plays undelayed at full gain. Clips are told apart by address only.
int SoundBase::NextVoice(const platform::AudioClip* clip) {
    const platform::Runtime* runtime = platform::Engine::Current().runtime;
    const long frame = runtime ? runtime->FrameCount() : 0;
    if (frame != startsFrame) {
        startsFrame = frame;
        startCount = 0;
    }
    for (size_t i = 0; i < startCount; ++i)
        if (starts[i].Clip == clip) return starts[i].Count++;
    if (startCount < starts.size()) starts[startCount++] = {clip, 1};
    return 0;
}

SoundPlayer* SoundBase::Play(const std::string& key) {
    if (key.empty()) {
        platform::Log::Error("KEY NULL: " + key);
        return nullptr;
    }
    SoundPlayer* player = GetSoundEffect(key);
    if (!player) return nullptr;
    auto clip = ClipOf(key);
    player->SetClip(clip);
    player->SetLoop(false);
    // Recorded even without a clip: the caller still gets the player, silent, and its old key must
    // let go of it.
    Record(key, *player);
    if (!clip) return player;
    player->Play();
    GameTrace::Sound(key);
    return player;
}

SoundPlayer* SoundBase::PlayLoop(const std::string& key, int /*loop*/) {
    SoundPlayer* player = Play(key);
    // Must follow Play, which switches looping off.
    if (player) player->SetLoop(true);
    return player;
}

void SoundBase::StopSound(const std::string& key) {
    auto it = sounds.find(key);
    if (it == sounds.end()) return;
    for (SoundPlayer* player : it->second) {
        player->Stop();
        player->SetLoop(false);  // a stopped loop is idle and can be reused
    }
}

SoundPlayer* SoundBase::GetSoundEffect(const std::string& key) {
    // A looping player counts as busy even when it is not playing, so a loop keeps its player
    // until StopSound clears the flag.
    for (SoundPlayer* player : soundEffects)
        if (!player->IsPlaying() && !player->IsLooping()) return player;
    if (!IsCanCreateAudioSource(key, PoolCount)) {
        LogFullPool(key);
        return nullptr;
    }
    const platform::PlayerHandle handle = mixer->CreatePlayer();
    if (!handle.IsValid()) {
        LogFullPool(key);
        return nullptr;
    }
    mixer->SetBus(handle, bus);
    // The child is named after the first key only; the player may serve other keys later.
    auto& player = Object().CreateChild(key).AddComponent<SoundPlayer>(*mixer, handle);
    // A player created while muted must start muted, since MuteAll reaches only those that exist
    // when it is called.
    player.SetMute(muted);
    soundEffects.push_back(&player);
    return &player;
}

bool SoundBase::IsCanCreateAudioSource(const std::string& key, int poolCount) const {
    auto it = sounds.find(key);
    if (it == sounds.end()) return true;
    // Only players now sounding under this key count, so one busy key does not use up another's
    // allowance.
    const auto playing = std::count_if(it->second.begin(), it->second.end(),
                                       [](const SoundPlayer* p) { return p->IsPlaying(); });
    return playing <= poolCount;
}

void SoundBase::Clear() {
    for (SoundPlayer* player : soundEffects) player->Stop();
    platform::Log::Warning("Cleared sound!");
}

std::vector<SoundPlayer*> SoundBase::PlayersOf(const std::string& key) const {
    auto it = sounds.find(key);
    return it == sounds.end() ? std::vector<SoundPlayer*>{} : it->second;
}

void SoundBase::MuteAll(bool mute) {
    muted = mute;
    for (SoundPlayer* player : soundEffects) player->SetMute(mute);
}

// A reused player belongs to the key it plays now, so stopping its old key leaves it alone.
void SoundBase::Record(const std::string& key, SoundPlayer& player) {
    // Each player stays under one key at most, and the search below keeps it from being listed
    // twice there.
    for (auto& [name, players] : sounds)
        if (name != key) std::erase(players, &player);
    auto& list = sounds[key];
    if (std::find(list.begin(), list.end(), &player) == list.end()) list.push_back(&player);
}

}  // namespace chainfall
