#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/render/bitmap.h"
#include "tools/screenshot.h"

namespace chainfall {
namespace {

namespace fs = std::filesystem;

// A picture goes only into a folder that exists: a missing one (also one at the root of the file
// system) is refused by name and not made, and a file standing where the folder should be is
// named too.
TEST(WritePicture, WritesIntoAnExistingFolderAndRefusesAMissingOneByName) {
    const fs::path root =
        fs::temp_directory_path() / ("chainfall_write_picture_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    std::ofstream(root / "blocked") << "a file where the folder should be";
    const fs::path atTheTop = fs::path("/") / ("chainfall_no_such_folder_" + std::to_string(::getpid()));
    const platform::Bitmap picture(2, 2);

    std::string error;
    EXPECT_TRUE(WritePicture((root / "a.png").string(), picture, error)) << error;
    EXPECT_TRUE(fs::exists(root / "a.png"));

    struct Case {
        fs::path folder;
        const char* says;
    };
    const Case refused[] = {
        {root / "out", "does not exist"},
        {root / "out" / "deeper", "does not exist"},
        {atTheTop, "does not exist"},
        {root / "blocked", "is not a folder"},
    };
    for (const Case& c : refused) {
        const std::string file = (c.folder / "a.png").string();
        error.clear();
        EXPECT_FALSE(WritePicture(file, picture, error)) << file;
        EXPECT_NE(error.find(c.folder.string() + " " + c.says), std::string::npos) << error;
        EXPECT_NE(error.find(file), std::string::npos) << error;
    }
    EXPECT_FALSE(fs::exists(root / "out"));
    EXPECT_FALSE(fs::exists(atTheTop));
    fs::remove_all(root);
}

}  // namespace
}  // namespace chainfall
