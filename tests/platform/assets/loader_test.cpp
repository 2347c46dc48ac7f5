/*
 * Exercises AssetLoader against a temporary folder: raw JSON loads, typed loads through a record's
 * FromJson, documents supplied with Provide, and parsed files shared between loaders. Tests write
 * or replace files between calls and compare returned pointers, since an equal pointer shows that
 * the kept result was used. Failures come back as null with a message, and LoggedErrors lets tests
 * count the lines logged for them. The last test covers the choice of the root folder through an
 * environment variable, which it puts back afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/assets/asset_loader.h"
#include "platform/assets/json_fields.h"
#include "services_test_support.h"

namespace chainfall::platform {
namespace {

using ::testing::HasSubstr;
using testing::LoggedErrors;
using testing::TempDir;

struct SizeRecord {
    int Width = 0;
    // Counts calls to FromJson, including those that then throw. It is static and so shared by all
    // tests, which means a test must reset it before counting.
    static inline int Parsed = 0;

    static SizeRecord FromJson(const nlohmann::json& j, const std::string& file) {
        ++Parsed;
        SizeRecord record;
        record.Width = AsInt(Require(j, "Width", file), file, "Width");
        // The value has the right type but breaks a rule of the record, so this covers errors
        // raised by FromJson itself.
        if (record.Width <= 0) ThrowFieldError(file, "Width", "must be positive");
        return record;
    }
};

// Same documents, another type: the typed cache must not hand a SizeRecord out as one of these.
struct NameRecord {
    std::string Name;
    static NameRecord FromJson(const nlohmann::json& j, const std::string& file) {
        // Here at throws the JSON library's own exception for a missing key, not an AssetError,
        // which a later test relies on. The file name is added so that a test can see which path
        // was passed in.
        return {j.at("Name").get<std::string>() + "@" + file};
    }
};

class AssetLoaderTest : public ::testing::Test {
protected:
    TempDir root;
    // Built from root's path, so root has to be declared first.
    AssetLoader loader{root.Path()};
    LoggedErrors errors;
};

TEST_F(AssetLoaderTest, LoadsEachPathOnceAndKeepsItForTheRun) {
    root.Write("Levels/1.json", R"({"Width": 9})");
    const nlohmann::json* first = loader.LoadJson("Levels/1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ((*first)["Width"], 9);

    root.Write("Levels/1.json", R"({"Width": 5})");
    // The file now says 5, but the same pointer must come back, with or without the extension, so
    // both spellings lead to one kept document.
    EXPECT_EQ(loader.LoadJson("Levels/1"), first);
    EXPECT_EQ(loader.LoadJson("Levels/1.json"), first);
    EXPECT_EQ((*first)["Width"], 9);
    EXPECT_TRUE(errors.Lines.empty());
}

// Loaders that share parsed files (one per bot play) parse a file once, yet each still sees the
// file as it reads when that loader first asks, and a provided document still wins.
TEST_F(AssetLoaderTest, SharedParsedFilesAreUsedOnlyWhileTheFileIsUnchanged) {
    const auto shared = std::make_shared<ParsedFiles>();
    root.Write("Levels/1.json", R"({"Width": 9})");
    AssetLoader first(root.Path(), shared);
    const nlohmann::json* firstDoc = first.LoadJson("Levels/1");
    ASSERT_NE(firstDoc, nullptr);
    EXPECT_EQ((*firstDoc)["Width"], 9);

    AssetLoader second(root.Path(), shared);
    EXPECT_EQ(second.LoadJson("Levels/1.json"), firstDoc);  // not parsed again
    EXPECT_TRUE(second.Exists("Levels/1"));
    EXPECT_EQ(second.ListFolder("Levels"), std::vector<std::string>{"Levels/1"});

    // The new text is as long as the old one, so file size alone would not reveal the change.
    root.Write("Levels/1.json", R"({"Width": 5})");
    AssetLoader third(root.Path(), shared);
    const nlohmann::json* thirdDoc = third.LoadJson("Levels/1");
    ASSERT_NE(thirdDoc, nullptr);
    EXPECT_EQ((*thirdDoc)["Width"], 5);
    EXPECT_EQ((*firstDoc)["Width"], 9);  // an earlier loader keeps what it read
    // The second loader already holds its document, so the changed file does not affect it,
    // although it shares the parsed files with the third.
    EXPECT_EQ(second.LoadJson("Levels/1"), firstDoc);

    // Provided after the file was loaded, and must replace 5 with 7 for both raw and typed loads.
    third.Provide("Levels/1", nlohmann::json{{"Width", 7}});
    EXPECT_EQ((*third.LoadJson("Levels/1"))["Width"], 7);
    EXPECT_EQ(third.Load<SizeRecord>("Levels/1")->Width, 7);

    root.Write("Levels/2.json", "{ not json");
    AssetLoader fourth(root.Path(), shared);
    EXPECT_EQ(fourth.LoadJson("Levels/2"), nullptr);
    root.Write("Levels/2.json", R"({"Width": 3})");
    // The same loader has just failed on this path, so it must read the file again to succeed.
    ASSERT_NE(fourth.LoadJson("Levels/2"), nullptr);  // a failure is not kept
    EXPECT_EQ((*fourth.LoadJson("Levels/2"))["Width"], 3);
}

TEST_F(AssetLoaderTest, SharedParsedFilesLeaveOutTheFolderTheyAreToldTo) {
    // The folder named here is left out of sharing, so each loader parses its own copy and the
    // pointers differ. LevelsExtra checks that the name is matched as a whole folder and not as a
    // prefix.
    const auto shared = std::make_shared<ParsedFiles>("Levels");
    root.Write("Levels/1.json", R"({"Width": 9})");
    root.Write("LevelsExtra/1.json", R"({"Width": 8})");
    AssetLoader first(root.Path(), shared), second(root.Path(), shared);
    EXPECT_NE(first.LoadJson("Levels/1"), second.LoadJson("Levels/1"));
    EXPECT_EQ(first.LoadJson("LevelsExtra/1"), second.LoadJson("LevelsExtra/1"));
    EXPECT_EQ((*second.LoadJson("Levels/1"))["Width"], 9);
}

TEST_F(AssetLoaderTest, MissingFileNamesThePathAndIsRetriedLater) {
    std::string error;
    EXPECT_FALSE(loader.Exists("Levels/7"));
    EXPECT_EQ(loader.LoadJson("Levels/7", &error), nullptr);
    EXPECT_THAT(error, HasSubstr("Levels/7.json"));
    ASSERT_EQ(errors.Lines.size(), 1u);
    // The caller's message and the logged line must be the same text.
    EXPECT_EQ(errors.Lines[0], error);

    // The path has already failed once in this loader, so finding it now shows that absence is not
    // remembered.
    root.Write("Levels/7.json", R"({"Width": 7})");
    EXPECT_TRUE(loader.Exists("Levels/7"));
    ASSERT_NE(loader.LoadJson("Levels/7", &error), nullptr);
}

TEST_F(AssetLoaderTest, MalformedJsonNamesThePathAndPosition) {
    root.Write("Levels/12.json", "{\n  \"Width\": 9,\n  oops\n}");
    std::string error;
    EXPECT_EQ(loader.LoadJson("Levels/12", &error), nullptr);
    EXPECT_THAT(error, HasSubstr("Levels/12.json"));
    EXPECT_THAT(error, HasSubstr("line 3"));
    // The first two lines take 16 bytes with their line breaks and two spaces follow, so the first
    // letter of oops is byte 19.
    EXPECT_THAT(error, HasSubstr("byte 19"));
    EXPECT_EQ(errors.Lines.size(), 1u);
}

TEST_F(AssetLoaderTest, RefusesPathsThatCouldLeaveTheRoot) {
    root.Write("inside/secret.json", "{}");
    // The root lies beside secret.json, so "../secret" points at the file written above and Exists
    // must still say no.
    const AssetLoader nested(root.Path() / "inside" / "assets");
    // The entry with a length of 7 keeps the characters after the NUL, which a plain C string
    // would cut off.
    const std::string unsafe[] = {"/etc/passwd", "../secret",     "Levels/../../secret",
                                  "Levels\\1",   {"Lev\0els", 7}, "",
                                  "Levels//1",   "./Levels/1",    "Levels/",
                                  "Levels/.",    ".json"};
    for (const std::string& path : unsafe) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_FALSE(nested.Exists(path));
        EXPECT_EQ(loader.LoadJson(path, &error), nullptr);
        // The wording separates a refused path from a file that is merely missing, which would
        // also give null.
        EXPECT_THAT(error, HasSubstr("unsafe asset path"));
        EXPECT_EQ(loader.Load<SizeRecord>(path), nullptr);
    }
}

TEST_F(AssetLoaderTest, ListsAFolderInNaturalOrder) {
    // Written out of order, and chosen so that plain text sorting would put 10 and 100 before 2.
    for (const char* name : {"10", "2", "1", "100", "9"})
        root.Write("Levels/" + std::string(name) + ".json", "{}");
    root.Write("Levels/readme.txt", "not an asset");
    root.Write("Levels/Extra/3.json", "{}");
    root.Write("Other/1.json", "{}");
    loader.Provide("Levels/50", nlohmann::json::object());

    // Numbers compare by value, so the provided 50 falls between the files 10 and 100. Subfolders
    // are included, while the text file and the other folder are not.
    const std::vector<std::string> expected = {"Levels/1",  "Levels/2",   "Levels/9",      "Levels/10",
                                               "Levels/50", "Levels/100", "Levels/Extra/3"};
    EXPECT_EQ(loader.ListFolder("Levels"), expected);
    EXPECT_TRUE(loader.ListFolder("Missing").empty());
    EXPECT_TRUE(loader.ListFolder("../Levels").empty());
}

TEST_F(AssetLoaderTest, ProvidedDocumentsActLikeFiles) {
    loader.Provide("Config/GameConfiguration", {{"Width", 4}});
    EXPECT_TRUE(loader.Exists("Config/GameConfiguration"));
    EXPECT_TRUE(loader.Exists("Config/GameConfiguration.json"));
    ASSERT_NE(loader.Load<SizeRecord>("Config/GameConfiguration"), nullptr);
    EXPECT_EQ(loader.Load<SizeRecord>("Config/GameConfiguration")->Width, 4);

    // Replacing a document must also drop the record already built from it, or the typed load
    // would still give 4.
    loader.Provide("Config/GameConfiguration", {{"Width", 6}});
    EXPECT_EQ(loader.Load<SizeRecord>("Config/GameConfiguration")->Width, 6);
}

TEST_F(AssetLoaderTest, TypedLoadBuildsOncePerPathAndType) {
    root.Write("Levels/3.json", R"({"Width": 8, "Name": "three"})");
    SizeRecord::Parsed = 0;
    const auto size = loader.Load<SizeRecord>("Levels/3");
    ASSERT_NE(size, nullptr);
    // The extension makes no difference to the typed cache either: the same record comes back and
    // the count stays at 1.
    EXPECT_EQ(loader.Load<SizeRecord>("Levels/3.json"), size);
    EXPECT_EQ(SizeRecord::Parsed, 1);

    const auto name = loader.Load<NameRecord>("Levels/3");
    ASSERT_NE(name, nullptr);
    // Loaded without an extension, yet FromJson receives the path with .json, which is what error
    // messages then show.
    EXPECT_EQ(name->Name, "three@Levels/3.json");
    EXPECT_EQ(loader.Load<SizeRecord>("Levels/3")->Width, 8);
}

TEST_F(AssetLoaderTest, TypedLoadReportsTheFileFieldAndExpectation) {
    struct Case {
        const char* document;
        const char* message;
    };
    const Case cases[] = {
        {R"({"Width": "nine"})", "Levels/4.json: Width: expected a 32-bit integer, got \"nine\""},
        {R"({"Height": 9})", "Levels/4.json: Width: missing"},
        {R"({"Width": -1})", "Levels/4.json: Width: must be positive"},
        {R"([1, 2])", "Levels/4.json: (document): expected an object, got an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        // Every case reuses one path, so each Provide must also clear the way for a fresh build
        // with its own message.
        loader.Provide("Levels/4", nlohmann::json::parse(c.document));
        std::string error;
        EXPECT_EQ(loader.Load<SizeRecord>("Levels/4", &error), nullptr);
        EXPECT_EQ(error, c.message);
    }
    // One logged line for each failed load, so the four cases give four.
    EXPECT_EQ(errors.Lines.size(), std::size(cases));

    // A good document on the same path must load, which shows that earlier failures are not kept.
    loader.Provide("Levels/4", {{"Width", 3}});
    ASSERT_NE(loader.Load<SizeRecord>("Levels/4"), nullptr);
}

TEST_F(AssetLoaderTest, LibraryExceptionsInsideFromJsonAreCaughtAndNamed) {
    // Has no Name, so NameRecord fails inside the JSON library. The loader must catch that too and
    // put the file name in front of the message.
    loader.Provide("Levels/5", {{"Width", 1}});
    std::string error;
    EXPECT_EQ(loader.Load<NameRecord>("Levels/5", &error), nullptr);
    EXPECT_THAT(error, ::testing::StartsWith("Levels/5.json: "));
    EXPECT_THAT(error, HasSubstr("Name"));
}

TEST_F(AssetLoaderTest, LoadAllSkipsBrokenAssets) {
    loader.Provide("Levels/1", {{"Width", 1}});
    loader.Provide("Levels/2", {{"Width", "two"}});
    loader.Provide("Levels/10", {{"Width", 10}});
    const auto loaded = loader.LoadAll<SizeRecord>("Levels");
    // The broken Levels/2 is left out without a null in its place, so index 1 holds the record
    // from Levels/10; the skip is logged once.
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0]->Width, 1);
    EXPECT_EQ(loaded[1]->Width, 10);
    EXPECT_EQ(errors.Lines.size(), 1u);
}

// Restores CHAINFALL_ASSETS, which the test runner sets.
class AssetsVariable {
public:
    AssetsVariable() {
        // Copied at once, because a later setenv may invalidate the pointer that getenv returned.
        if (const char* value = std::getenv(name)) saved = value;
    }
    ~AssetsVariable() { saved ? setenv(name, saved->c_str(), 1) : unsetenv(name); }

private:
    static constexpr const char* name = "CHAINFALL_ASSETS";
    // Empty means the variable was not set, so the destructor removes it instead of setting an
    // empty value.
    std::optional<std::string> saved;
};

TEST(AssetLoaderRootTest, VariableWinsOverTheInstalledAndSourceFolders) {
    // Must come before the first setenv to save the real value; its destructor restores it even
    // when a check fails.
    AssetsVariable restore;
    setenv("CHAINFALL_ASSETS", "/somewhere/assets", 1);
    EXPECT_EQ(AssetLoader::DefaultRoot("chainfall"), "/somewhere/assets");

    unsetenv("CHAINFALL_ASSETS");
    // The installed folder is looked for beside the running executable, found through the Linux
    // /proc link and not the working directory.
    const auto installed = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "assets";
    // Whether that folder exists depends on the build, so the expected value follows the same
    // order: installed first, then source.
    const std::filesystem::path expected =
        std::filesystem::is_directory(installed) ? installed : std::filesystem::path(CHAINFALL_SOURCE_ASSETS);
    EXPECT_EQ(AssetLoader::DefaultRoot("chainfall"), expected);
}

}  // namespace
}  // namespace chainfall::platform
