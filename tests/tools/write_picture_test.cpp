#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/render/bitmap.h"
#include "tools/screenshot.h"

namespace chainfall {
namespace {

namespace fs = std::filesystem;

TEST(WritePicture, MakesTheFolderAndNamesTheOneItCannotMake) {
    const fs::path root = fs::temp_directory_path() / "chainfall_write_picture";
    fs::remove_all(root);
    const platform::Bitmap picture(2, 2);
    std::string error;
    EXPECT_TRUE(WritePicture((root / "out" / "a.png").string(), picture, error)) << error;
    EXPECT_TRUE(fs::exists(root / "out" / "a.png"));

    std::ofstream(root / "blocked") << "a file where the folder should be";
    const std::string file = (root / "blocked" / "a.png").string();
    EXPECT_FALSE(WritePicture(file, picture, error));
    EXPECT_NE(error.find((root / "blocked").string()), std::string::npos) << error;
    EXPECT_NE(error.find(file), std::string::npos) << error;
    fs::remove_all(root);
}

}  // namespace
}  // namespace chainfall
