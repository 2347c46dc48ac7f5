// The window path on SDL's invisible video drivers: it says so and stops instead of running a
// game nobody can see.
#include "app/window_play.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace chainfall {
namespace {

TEST(WindowPlay, AnInvisibleVideoDriverIsRefusedWithAMessage) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = before ? before : "";
    // The offscreen driver is refused the same way (its driver libraries leak under the leak
    // checker, so only the dummy one is started here).
    for (const char* driver : {"dummy"}) {
        SCOPED_TRACE(driver);
        ::setenv("SDL_VIDEODRIVER", driver, 1);
        PlayOptions options;
        options.screenshot = std::filesystem::temp_directory_path() / "chainfall_invisible_window.png";
        options.frames = 1;
        std::ostringstream out, err;
        EXPECT_EQ(RunWindowPlay(options, nullptr, out, err), 1);
        EXPECT_NE(err.str().find("no window can be shown"), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(std::string("\"") + driver + "\""), std::string::npos) << err.str();
        EXPECT_FALSE(std::filesystem::exists(*options.screenshot));
    }
    if (before)
        ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        ::unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace chainfall
