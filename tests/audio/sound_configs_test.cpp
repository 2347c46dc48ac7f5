/*
 * Checks the sound catalogue from two sides: the shipped JSON read through a runtime's assets, and
 * small documents passed straight to FromJson. The shipped side looks up each name in
 * GameSoundNames and checks clip lengths and note pitches, while the small documents pin down
 * duplicate names, reuse of synthesized clips and the error for a bad entry. Tests that use
 * SoundConfigs::Instance create a runtime first and keep it alive while they use the result.
 */
#include "audio/sound_configs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/assets/asset_error.h"
#include "platform/assets/asset_loader.h"
#include "platform/runtime/runtime.h"

namespace chainfall {
namespace {

// Every name the game plays.
std::vector<std::string> GameSoundNames() {
    // These strings go to GetAudioByName as they are, so a name has to be spelled the same here
    // and in the catalogue.
    std::vector<std::string> names = {"Button",
                                      "PopupOpen",
                                      "PopupClose",
                                      "PopupCloseButton",
                                      "LevelGoalsPopup",
                                      "OutOfMovesPopup",
                                      "Win",
                                      "Lose",
                                      "TileMatch",
                                      "TileFalling",
                                      "Booster",
                                      "AwardBoosterPop",
                                      "Collectable",
                                      "Ice",
                                      "Jelly",
                                      "Stone",
                                      "Wood",
                                      "GoalColect",
                                      "GoalComplete",
                                      "StarProgressBar",
                                      "PowerUpButton",
                                      "CrushUse",
                                      "BombUse",
                                      "SwapUse",
                                      "BombColorUse",
                                      "BuyCoinsButton",
                                      "GameBGM",
                                      "MenuBGM",
                                      "Rain"};
    // Adds FruitSelect_1 to FruitSelect_11, which brings the 29 names above to 40.
    for (int n = 1; n <= 11; ++n) names.push_back("FruitSelect_" + std::to_string(n));
    return names;
}

// Reads the raw JSON because the pitch test needs the frequency field as written. The runtime
// serves only to find the asset root; the parsed document is returned by value and does not depend
// on it. If the file cannot be opened, parse throws on the empty input and the calling test fails.
nlohmann::json CatalogueDocument() {
    platform::Runtime runtime(std::make_unique<platform::HeadlessBackend>(), {});
    std::ifstream file(runtime.Assets().Root() / "Sounds/SoundConfigs.json");
    return nlohmann::json::parse(file);
}

TEST(SoundConfigs, CatalogueHoldsEveryNameTheGamePlays) {
    platform::Runtime runtime(std::make_unique<platform::HeadlessBackend>(), {});
    SoundConfigs* configs = SoundConfigs::Instance();
    ASSERT_NE(configs, nullptr);
    EXPECT_EQ(SoundConfigs::Instance(), configs);  // loaded once
    for (const std::string& name : GameSoundNames()) {
        auto clip = configs->GetAudioByName(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->Frames(), 0) << name;
        // A second lookup must give the same clip, not an equal copy.
        EXPECT_EQ(configs->GetAudioByName(name), clip) << name;
    }
}

TEST(SoundConfigs, EffectsAreShortAndLoopsAreLong) {
    platform::Runtime runtime(std::make_unique<platform::HeadlessBackend>(), {});
    SoundConfigs& configs = *SoundConfigs::Instance();
    for (const std::string& name : GameSoundNames()) {
        const float seconds = configs.GetAudioByName(name)->Seconds();
        // The two BGM tracks and Rain need at least 3 s; the other names, chain notes included,
        // may last at most 1 s.
        if (name == "GameBGM" || name == "MenuBGM" || name == "Rain")
            EXPECT_GE(seconds, 3) << name;
        else
            EXPECT_LE(seconds, 1.0f) << name;
    }
}

TEST(SoundConfigs, ChainNotesRiseInPitch) {
    const nlohmann::json doc = CatalogueDocument();
    std::vector<double> pitches;
    // Looping over n on the outside collects the pitches in note order, whatever order the
    // catalogue lists them in.
    for (int n = 1; n <= 11; ++n)
        for (const auto& entry : doc["sounds"])
            if (entry["name"] == "FruitSelect_" + std::to_string(n)) pitches.push_back(entry["frequency"]);
    // A missing note would leave 10 pitches and a doubled one would give 12, either of which would
    // shift the comparisons below.
    ASSERT_EQ(pitches.size(), 11u);
    // Index i holds the pitch of FruitSelect_(i + 1), hence the number in the message. Equal
    // neighbours fail too.
    for (size_t i = 1; i < pitches.size(); ++i)
        EXPECT_GT(pitches[i], pitches[i - 1]) << "FruitSelect_" << i + 1;
}

TEST(SoundConfigs, FirstClipOfANameWins) {
    // The two entries differ only in duration, so a length of 0.1 s shows that the first was taken
    // and 0.5 s would show the second.
    const nlohmann::json doc = {{"sounds",
                                 {{{"name", "A"}, {"wave", "sine"}, {"frequency", 440}, {"duration", 0.1}},
                                  {{"name", "A"}, {"wave", "sine"}, {"frequency", 440}, {"duration", 0.5}}}}};
    SoundConfigs configs = SoundConfigs::FromJson(doc, "Sounds/SoundConfigs.json");
    EXPECT_NEAR(configs.GetAudioByName("A")->Seconds(), 0.1f, 0.001f);
}

// Every level start loads the catalogue anew; the same catalogue is synthesized once, and a
// changed one is synthesized again.
TEST(SoundConfigs, TheSameCatalogueGivesTheSameClips) {
    nlohmann::json doc = {
        {"sounds", {{{"name", "A"}, {"wave", "sine"}, {"frequency", 440}, {"duration", 0.1}}}}};
    SoundConfigs first = SoundConfigs::FromJson(doc, "Sounds/SoundConfigs.json");
    SoundConfigs again = SoundConfigs::FromJson(doc, "Sounds/SoundConfigs.json");
    EXPECT_EQ(first.GetAudioByName("A"), again.GetAudioByName("A"));
    // The name stays "A", so clips remembered by name alone would still measure 0.1 s here.
    doc["sounds"][0]["duration"] = 0.2;
    SoundConfigs changed = SoundConfigs::FromJson(doc, "Sounds/SoundConfigs.json");
    EXPECT_NEAR(changed.GetAudioByName("A")->Seconds(), 0.2f, 0.001f);
}

TEST(SoundConfigs, MalformedEntryNamesTheFileAndEntry) {
    const nlohmann::json doc = {{"sounds",
                                 {{{"name", "A"}, {"wave", "sine"}, {"frequency", 440}, {"duration", 0.1}},
                                  {{"wave", "sine"}, {"frequency", 440}, {"duration", 0.1}}}}};
    // FAIL ends the test if nothing is thrown. An exception of another type is not caught here and
    // fails the test through gtest.
    try {
        SoundConfigs::FromJson(doc, "Sounds/SoundConfigs.json");
        FAIL() << "accepted an entry without a name";
    } catch (const platform::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("Sounds/SoundConfigs.json: sounds[1]"), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace chainfall
