// Each folder of src/ includes only itself and the folders below it. A climbing include is how a
// board rule ends up knowing a popup; this test names every one, with file and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace chainfall {
namespace {

namespace fs = std::filesystem;

// Folders of one rank may not include each other.
const std::map<std::string, int> kRank = {
    {"platform", 0}, {"board", 1},   {"pieces", 2}, {"progress", 3}, {"art", 3},   {"pools", 4}, {"audio", 4},
    {"systems", 5},  {"widgets", 6}, {"popups", 7}, {"screens", 8},  {"tools", 9}, {"app", 10},
};

struct Climb {
    std::string where;  // file:line
    std::string line;
};

fs::path SourceRoot() {
    return fs::path(CHAINFALL_TEST_FIXTURES) / ".." / ".." / "src";
}

// The includes of `file` (relative to src/, its folder first) that reach a folder it may not see.
std::vector<Climb> ClimbsIn(const fs::path& file, const std::string& folder, const std::string& name) {
    // Captures the text between the opening quote and the first slash. Angle-bracket includes and
    // quoted names without a folder do not match, so they are skipped.
    static const std::regex include(R"(^\s*#\s*include\s*"([^/"]+)/)");
    std::vector<Climb> climbs;
    std::ifstream in(file);
    std::string line;
    // The count is advanced in the loop header, so lines skipped by continue still count and the
    // reported number fits the file.
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch match;
        if (!std::regex_search(line, match, include)) continue;
        const auto target = kRank.find(match[1].str());
        if (target == kRank.end() || target->first == folder) continue;
        // Equal ranks are refused too: art (3) may not include progress (3), while pieces (2) may
        // include board (1). The at call throws for an unranked folder, so callers must filter
        // those out first.
        if (target->second >= kRank.at(folder)) climbs.push_back({name + ":" + std::to_string(number), line});
    }
    return climbs;
}

std::vector<Climb> AllClimbs(const fs::path& root) {
    std::vector<Climb> climbs;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const fs::path relative = fs::relative(entry.path(), root);
        const std::string folder = relative.begin()->string();
        // A file directly under the root has its own name as the first path component, so it is
        // passed over here like a folder without a rank.
        if (!kRank.count(folder)) continue;
        for (Climb& climb : ClimbsIn(entry.path(), folder, relative.generic_string()))
            climbs.push_back(std::move(climb));
    }
    return climbs;
}

TEST(IncludeOrder, NoFolderIncludesOneAboveIt) {
    // Stops here on a wrong path, since the directory iterator would otherwise throw.
    ASSERT_TRUE(fs::is_directory(SourceRoot())) << SourceRoot();
    for (const Climb& climb : AllClimbs(SourceRoot())) ADD_FAILURE() << climb.where << ": " << climb.line;
}

TEST(IncludeOrder, AClimbIsNamedWithFileAndLine) {
    const fs::path root = fs::temp_directory_path() / "chainfall_include_order";
    // Clears what an interrupted earlier run may have left, which would add climbs of its own.
    fs::remove_all(root);
    fs::create_directories(root / "systems");
    fs::create_directories(root / "widgets");
    // Each temporary stream closes at the end of its statement, so the text is on disk before
    // AllClimbs reads it.
    std::ofstream(root / "systems" / "a.cpp") << "#include \"systems/b.h\"\n#include \"board/c.h\"\n"
                                              << "#include \"widgets/d.h\"\n";
    std::ofstream(root / "widgets" / "d.h") << "#include \"systems/a.h\"\n#include \"popups/e.h\"\n";
    std::vector<std::string> found;
    for (const Climb& climb : AllClimbs(root)) found.push_back(climb.where);
    // Directory iteration has no fixed order, so the names are sorted before comparing.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"systems/a.cpp:3", "widgets/d.h:2"}));
    fs::remove_all(root);
}

TEST(IncludeOrder, FoldersOfOneRankMayNotSeeEachOther) {
    const fs::path root = fs::temp_directory_path() / "chainfall_include_rank";
    fs::remove_all(root);
    fs::create_directories(root / "art");
    std::ofstream(root / "art" / "a.cpp") << "#include \"progress/x.h\"\n#include \"platform/y.h\"\n";
    const std::vector<Climb> climbs = AllClimbs(root);
    ASSERT_EQ(climbs.size(), 1u);
    EXPECT_EQ(climbs[0].where, "art/a.cpp:1");
    fs::remove_all(root);
}

}  // namespace
}  // namespace chainfall
