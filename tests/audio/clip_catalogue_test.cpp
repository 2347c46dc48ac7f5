#include "audio/clip_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "audio/sound_configs.h"
#include "audio/sound_manager.h"
#include "platform/assets/asset_loader.h"
#include "platform/runtime/runtime.h"

namespace chainfall {
namespace {

const char* const Origin = "Sounds/SoundConfigs.json: sounds[0]";

SoundRecipe Tone(float frequency, float seconds) {
    return ReadSoundRecipe(
        {{"wave", "square"}, {"frequency", frequency}, {"duration", seconds}, {"notes", {0, 4, 7}}}, Origin);
}

SoundRecipe Loop(int steps) {
    nlohmann::json melody = nlohmann::json::array();
    for (int i = 0; i < steps; ++i) melody.push_back(i % 2 ? "-" : "C5");
    return ReadSoundRecipe({{"kind", "music"}, {"tempo", 60}, {"melody", melody}, {"bass", {"C3"}}}, Origin);
}

std::vector<ClipCatalogue::Entry> Entries() {
    return {{"A", Tone(300, 0.4f)}, {"B", Loop(16)}, {"C", Tone(700, 0.2f)}, {"D", Loop(24)}};
}

// Without the worker nothing is made until asked for; what is asked for is made at once, the
// same samples as synthesizing the entry directly.
TEST(ClipCatalogue, AClipAskedForBeforeItIsMadeIsMadeAtOnce) {
    const std::vector<ClipCatalogue::Entry> entries = Entries();
    ClipCatalogue catalogue(Entries(), false);
    EXPECT_FALSE(catalogue.IsSynthesized(2));
    auto clip = catalogue.Clip(2);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(catalogue.IsSynthesized(2));
    EXPECT_FALSE(catalogue.IsSynthesized(0));
    EXPECT_EQ(clip->Name, "C");
    EXPECT_EQ(clip->Samples, SynthesizeSound(entries[2].Recipe, "C").Samples);
    EXPECT_EQ(catalogue.Clip(2), clip);  // made once
}

// Callers asking while the worker runs, from several threads and in another order, all get the
// one clip made for each entry, with the right samples.
TEST(ClipCatalogue, CallersRacingTheWorkerShareOneCompleteClipPerEntry) {
    const std::vector<ClipCatalogue::Entry> entries = Entries();
    ClipCatalogue catalogue(Entries());
    std::vector<std::vector<std::shared_ptr<const platform::AudioClip>>> got(4);
    {
        std::vector<std::jthread> callers;
        for (size_t t = 0; t < got.size(); ++t)
            callers.emplace_back([&, t] {
                for (size_t i = entries.size(); i-- > 0;)
                    got[t].push_back(catalogue.Clip((i + t) % entries.size()));
            });
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        auto clip = catalogue.Clip(i);
        EXPECT_EQ(clip->Samples, SynthesizeSound(entries[i].Recipe, entries[i].Name).Samples) << i;
        for (const auto& caller : got)
            EXPECT_NE(std::find(caller.begin(), caller.end(), clip), caller.end()) << i;
    }
}

// Going away with the worker busy (a game closed at once) waits for it safely.
TEST(ClipCatalogue, ACatalogueCanGoAwayWhileItsWorkerIsBusy) {
    for (int i = 0; i < 3; ++i) {
        auto catalogue = std::make_unique<ClipCatalogue>(Entries());
        catalogue.reset();
    }
}

// A catalogue loaded for the first time: the first sound asked for right
// after it loads is heard in the first block of output.
TEST(ClipCatalogue, TheFirstSoundOfAFreshCatalogueIsHeardAtOnce) {
    platform::Runtime runtime(std::make_unique<platform::HeadlessBackend>(), {});
    runtime.Assets().Provide(
        SoundConfigs::Path,
        {{"sounds",
          {{{"name", "Rain"}, {"kind", "music"}, {"tempo", 30}, {"melody", {"C4", "-"}}},
           {{"name", "Button"}, {"wave", "sine"}, {"frequency", 660}, {"duration", 0.3}}}}});
    SoundManager& sound = *SoundManager::Instance();
    sound.Play("Button");
    std::vector<float> block(2 * 1024);
    sound.GetMixer().Mix(block.data(), 1024);
    const float peak = std::abs(*std::max_element(
        block.begin(), block.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }));
    EXPECT_GT(peak, 0.05f);
}

}  // namespace
}  // namespace chainfall
