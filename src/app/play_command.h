#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace chainfall {

struct PlayOptions {
    bool headless = false;
    std::optional<std::filesystem::path> dataDir;
    uint32_t seed = 1;
    int level = 1;
    bool atHome = false;  // no level asked for: the window opens at Home, as a launch of the game does
    std::string scene;    // a scene to open instead of the level ("Editor": the level checker)
    // A launch straight into the level: the pictures only the menus show are painted after its
    // first frame.
    bool menuArtLater = false;
    std::optional<std::filesystem::path> screenshot;  // write the frame after `frames` frames, then stop
    int frames = 60;
    std::string promoUrl;  // the promotion document's address; empty: the configuration's
    // The screenshot's size: the reference screen's unless asked, window or not.
    int shotWidth = 1080, shotHeight = 1920;
};

// "540x960" (or with "×") as a width and a height of 1 to 8192 pixels; false when it is not one.
bool ParseShotSize(const std::string& text, int& width, int& height);

// Starts a level headless and runs it until the goals popup has closed and a little more, then
// prints where it got to on `out`. Returns the exit status: 0 when play was reached, 1 when the
// goals popup never closed, 2 when the level cannot be loaded (said on `err`).
int RunHeadlessPlay(const PlayOptions& options, const char* argv0, std::ostream& out, std::ostream& err);

// The seed of a play run: the one asked for, so a run can be replayed; otherwise one made from
// the clock, so each launch deals different boards.
uint32_t PlaySeed(std::optional<uint32_t> requested, uint64_t clockTicks);

}  // namespace chainfall
