/*
 * Registers the play subcommand and turns its arguments into a PlayOptions for RunPlay. CLI11
 * checks and stores the values first; the callback then derives the fields that depend on which
 * options were given, makes sure the level exists, settles the seed and runs the game. The outcome
 * goes back through context.status, since the callback returns nothing.
 */
#include "app/play_command.h"

#include <charconv>
#include <chrono>
#include <iostream>
#include <memory>

#include "app/command_line.h"
#include "app/commands.h"
#include "app/play_modes.h"
#include "platform/assets/asset_loader.h"
#include "platform/services/log.h"
#include "tools/level_files.h"

namespace chainfall {
namespace {

constexpr int MaxShotSide = 8192;

bool ReadSide(std::string_view text, int& side) {
    // from_chars skips no spaces and takes no plus sign, and comparing end with the text's end
    // refuses leftovers such as "1080px". A number out of range is still stored: "9000" returns
    // false but leaves side at 9000.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), side);
    return ec == std::errc() && end == text.data() + text.size() && side >= 1 && side <= MaxShotSide;
}

CLI::Validator ShotSize() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            int width = 0, height = 0;
            if (ParseShotSize(text, width, height)) return {};
            return "\"" + text + "\" is not a size like 1080x1920 (each side 1 to " +
                   std::to_string(MaxShotSide) + " pixels)";
        },
        "WxH");
}

}  // namespace

bool ParseShotSize(const std::string& text, int& width, int& height) {
    // The first separator found decides: "1080x1920" splits at index 4 into "1080" and "1920",
    // while "10x20x30" fails because "20x30" is no number. The multiplication sign takes two bytes
    // in UTF-8, hence cross.size() rather than 1.
    for (std::string_view cross : {"x", "X", "\xc3\x97"})
        if (const size_t at = text.find(cross); at != std::string::npos)
            return ReadSide(std::string_view(text).substr(0, at), width) &&
                   ReadSide(std::string_view(text).substr(at + cross.size()), height);
    return false;
}

uint32_t PlaySeed(std::optional<uint32_t> requested, uint64_t clockTicks) {
    // The optional tests presence, not value, so an explicit seed of 0 is kept.
    if (requested) return *requested;
    // Launches close together differ only in the low bits of the clock; mixing (splitmix64's
    // finalizer) spreads that over every bit of the seed.
    uint64_t z = clockTicks + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // Folds the high half into the low one, so that all 64 mixed bits count in the 32 kept.
    return uint32_t(z ^ (z >> 32));
}

void AddPlayCommand(CLI::App& app, CommandContext& context) {
    auto* play = app.add_subcommand("play", "Play the game (the default)");
    play->footer(ExitStatusHelp);
    // Shared, because CLI11 writes into these objects and the callback reads them after this
    // function has returned.
    auto options = std::make_shared<PlayOptions>();
    auto seed = std::make_shared<std::optional<uint32_t>>();
    auto size = std::make_shared<std::string>();
    play->add_flag("--headless", options->headless, "Run without a window");
    play->add_option("--data-dir", options->dataDir, "Folder of the saved progress (prefs.db)")
        ->check(NamedFolder());
    play->add_option("--seed", *seed, "Seed of the game's random numbers (default: from the clock)");
    play->add_option("--level", options->level, "Level to start")->check(AtLeast(1))->capture_default_str();
    play->add_option("--scene", options->scene, "Open this scene instead of the level")
        ->check(CLI::IsMember({"Home", "SelectMap", "Level", "Editor"}));
    play->add_option("--promo-url", options->promoUrl, "Address of the promotion document shown on Home")
        ->check(HttpAddress());
    auto* shot = play->add_option("--screenshot", options->screenshot,
                                  "Write the frame after --frames frames as a PNG, then stop");
    play->add_option("--frames", options->frames, "Frames to run before the screenshot")
        ->check(AtLeast(1))
        ->needs(shot)
        ->capture_default_str();
    play->add_option("--size", *size, "Size of the screenshot, WxH (default 1080x1920)")
        ->check(ShotSize())
        ->needs(shot);
    play->callback([play, options, seed, size, &context] {
        // Counts the option instead of comparing its value: "--level 1" starts level 1 directly,
        // though 1 is also the default.
        options->atHome = play->count("--level") == 0;
        options->menuArtLater = !options->atHome && options->scene.empty();
        // The result can be ignored, as the ShotSize check has already accepted the same text.
        // Without --size the default 1080 x 1920 stays.
        if (!size->empty()) ParseShotSize(*size, options->shotWidth, options->shotHeight);
        const LevelFiles levels(platform::AssetLoader::DefaultRoot(context.argv0));
        // Applies to the default level too, even when the run opens at Home or in another scene.
        if (!levels.Exists(options->level)) {
            std::cerr << "chainfall play: --level " << options->level << ": "
                      << levels.Missing(options->level) << "\n";
            context.status = 2;
            return;
        }
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        options->seed = PlaySeed(*seed, std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
        platform::Log::SetMinimumLevel(platform::LogLevel::Warning);  // the status line is the output
        context.status = RunPlay(*options, context.argv0, std::cout, std::cerr);
    });
}

}  // namespace chainfall
