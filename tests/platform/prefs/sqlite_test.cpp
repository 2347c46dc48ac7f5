/*
 * Each test gives SqlitePreferences a file in a temporary folder, acts on it, and then checks the
 * result from outside the store: through a raw SQLite connection, by reopening the file, or by
 * looking at what lies in the folder. ReadRaw reads while the store is still open, which shows
 * that a write does not wait for closing. The reopening tests close the first store by ending its
 * scope before a second one loads the file. Other tests prepare a bad file or location first and
 * check what the store falls back to.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>

#include "platform/prefs/sqlite_preferences.h"
#include "services_test_support.h"

namespace chainfall::platform {
namespace {

namespace fs = std::filesystem;
using testing::LoggedErrors;
using testing::TempDir;

// What a second, independent connection sees in the file: proof the write was committed.
struct Row {
    // An empty member stands for NULL in that column, so a test can tell which of the two columns
    // holds the value.
    std::optional<long long> Int;
    std::optional<std::string> Text;
};

std::optional<Row> ReadRaw(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    // Read-only access means that this check can neither create the file nor change it.
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT int_value, text_value FROM prefs WHERE key = ?", -1, &statement, nullptr);
    // The key is bound with its length, so quotes and zero bytes in it need no escaping.
    sqlite3_bind_text(statement, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    std::optional<Row> row;
    // No row gives an empty result, which differs from a row whose two columns are NULL.
    if (sqlite3_step(statement) == SQLITE_ROW) {
        row.emplace();
        if (sqlite3_column_type(statement, 0) != SQLITE_NULL) row->Int = sqlite3_column_int64(statement, 0);
        if (sqlite3_column_type(statement, 1) != SQLITE_NULL) {
            row->Text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        }
    }
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return row;
}

// Collects the files moved aside as damaged. Only the start of their names is matched, as the rest
// is up to the store.
std::vector<fs::path> CorruptCopies(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("prefs.db.corrupt-")) found.push_back(entry.path());
    }
    return found;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SqlitePreferencesTest, WritesAreOnDiskWhenTheCallReturns) {
    TempDir dir;
    // Neither nested nor data exists yet, so the store has to create the folders on the way.
    const fs::path file = dir.Path() / "nested" / "data" / "prefs.db";
    SqlitePreferences prefs(file);
    EXPECT_TRUE(prefs.IsPersistent());

    prefs.SetInt("num_coins", 250);
    prefs.SetString("next_life_time", "2024-05-01 10:00:00");
    const auto coins = ReadRaw(file, "num_coins");
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->Int, 250);
    // A number leaves the text column NULL, and a text leaves the number column NULL below.
    EXPECT_EQ(coins->Text, std::nullopt);
    const auto lifeTime = ReadRaw(file, "next_life_time");
    ASSERT_TRUE(lifeTime);
    EXPECT_EQ(lifeTime->Int, std::nullopt);
    EXPECT_EQ(lifeTime->Text, "2024-05-01 10:00:00");

    prefs.DeleteKey("num_coins");
    EXPECT_FALSE(ReadRaw(file, "num_coins"));
}

TEST(SqlitePreferencesTest, ValuesSurviveReopening) {
    TempDir dir;
    const fs::path file = dir.Path() / "prefs.db";
    {
        SqlitePreferences prefs(file);
        prefs.SetInt("level_unlocked", 12);
        prefs.SetString("quote'key", "value \"with\" quotes");
        prefs.SetInt("deleted", 1);
        // Set and deleted within one session, the key must not come back from the file.
        prefs.DeleteKey("deleted");
    }
    SqlitePreferences reopened(file);
    EXPECT_EQ(reopened.GetInt("level_unlocked"), 12);
    EXPECT_EQ(reopened.GetString("quote'key"), "value \"with\" quotes");
    EXPECT_FALSE(reopened.HasKey("deleted"));
}

// The store reads from a copy in memory; what the file gives back on the next launch is the same.
TEST(SqlitePreferencesTest, EveryKindOfKeyAndValueReadsTheSameAfterReopening) {
    TempDir dir;
    const fs::path file = dir.Path() / "prefs.db";
    // Seven bytes: three letters, the zero byte and three more letters. Without the length the key
    // would end at "nul".
    const std::string nulKey("nul\0key", 7);
    const std::string text("a'b\"c\0d", 7);
    {
        SqlitePreferences prefs(file);
        prefs.SetInt(nulKey, 7);
        prefs.SetInt("low", std::numeric_limits<int>::min());
        prefs.SetInt("high", std::numeric_limits<int>::max());
        prefs.SetString("text", text);
        prefs.SetString("ключ", "");
        prefs.SetString("mixed", "first text");
        // The number replaces the text under the same key. If the old text stayed in its column,
        // GetString would return it after reopening instead of "def".
        prefs.SetInt("mixed", 3);
    }
    SqlitePreferences reopened(file);
    EXPECT_EQ(reopened.GetInt(nulKey), 7);
    EXPECT_FALSE(reopened.HasKey("nul"));
    EXPECT_EQ(reopened.GetInt("low"), std::numeric_limits<int>::min());
    EXPECT_EQ(reopened.GetInt("high"), std::numeric_limits<int>::max());
    EXPECT_EQ(reopened.GetString("text"), text);
    EXPECT_TRUE(reopened.HasKey("ключ"));
    EXPECT_EQ(reopened.GetString("ключ", "x"), "");
    EXPECT_EQ(reopened.GetString("mixed", "def"), "def");
    EXPECT_EQ(reopened.GetInt("mixed"), 3);
}

// Values written by hand or by an older version: a number too big for an int, or a column of
// another type, reads as the default.
TEST(SqlitePreferencesTest, StoredValuesOfAnotherShapeReadAsTheDefault) {
    TempDir dir;
    const fs::path file = dir.Path() / "prefs.db";
    { SqlitePreferences create(file); }
    // The store above was opened and closed just to create its table, and this connection then
    // inserts rows that the store's own calls would not write.
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db,
                 "INSERT INTO prefs VALUES('huge', 4294967296, NULL), ('real', 2.5, NULL), "
                 "('blob', NULL, x'6869'), ('both', 4, 'four')",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    SqlitePreferences prefs(file);
    // 4294967296 is 2 to the 32nd and would become 0 if cut down to 32 bits. The default of -1
    // shows that it was rejected, not cut.
    EXPECT_EQ(prefs.GetInt("huge", -1), -1);
    EXPECT_EQ(prefs.GetInt("real", -1), -1);
    EXPECT_EQ(prefs.GetString("blob", "def"), "def");
    // The key still counts as present although its value cannot be read as text.
    EXPECT_TRUE(prefs.HasKey("blob"));
    // A row with both columns filled answers both getters, each from its own column.
    EXPECT_EQ(prefs.GetInt("both"), 4);
    EXPECT_EQ(prefs.GetString("both"), "four");
}

TEST(SqlitePreferencesTest, ACorruptFileIsMovedAsideAndTheStoreStartsFresh) {
    TempDir dir;
    const fs::path file = dir.Path() / "prefs.db";
    std::string garbage;
    // 200 times 23 characters make 4600 bytes of plain text, which does not begin with the header
    // of an SQLite database.
    for (int i = 0; i < 200; ++i) garbage += "this is not a database ";
    dir.Write("prefs.db", garbage);
    LoggedErrors errors;
    {
        SqlitePreferences prefs(file);
        EXPECT_TRUE(prefs.IsPersistent());
        EXPECT_FALSE(prefs.HasKey("num_coins"));
        prefs.SetInt("num_coins", 30);
    }
    EXPECT_FALSE(errors.Lines.empty());
    const auto copies = CorruptCopies(dir.Path());
    ASSERT_EQ(copies.size(), 1u);
    // The file moved aside keeps its bytes unchanged, so nothing the player had is lost by
    // starting fresh.
    EXPECT_EQ(ReadText(copies[0]), garbage);
    EXPECT_EQ(SqlitePreferences(file).GetInt("num_coins"), 30);
}

TEST(SqlitePreferencesTest, AnUnusableLocationFallsBackToMemoryForTheRun) {
    TempDir dir;
    // A plain file named like the parent folder makes it impossible to create that folder, even
    // for root.
    dir.Write("blocker", "a file where a folder should be");
    LoggedErrors errors;
    SqlitePreferences prefs(dir.Path() / "blocker" / "prefs.db");
    EXPECT_FALSE(prefs.IsPersistent());
    EXPECT_FALSE(errors.Lines.empty());
    prefs.SetInt("num_lives", 4);
    EXPECT_EQ(prefs.GetInt("num_lives"), 4);
}

TEST(SqlitePreferencesTest, DefaultPathFollowsTheDataFolderRules) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // The values are copied because the pointers from getenv may no longer be valid once setenv
    // changes the same variables.
    const std::optional<std::string> xdg = savedXdg ? std::optional<std::string>(savedXdg) : std::nullopt;
    const char* savedHome = std::getenv("HOME");
    const std::optional<std::string> home = savedHome ? std::optional<std::string>(savedHome) : std::nullopt;

    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    setenv("HOME", "/home/player", 1);
    // A folder passed in wins over both variables, although both are set at this point.
    EXPECT_EQ(SqlitePreferences::DefaultPath(fs::path("/tmp/run")), "/tmp/run/prefs.db");
    EXPECT_EQ(SqlitePreferences::DefaultPath(std::nullopt), "/data/xdg/chainfall/prefs.db");
    // A relative XDG_DATA_HOME is treated as if it were unset, and the path comes from HOME.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(SqlitePreferences::DefaultPath(std::nullopt), "/home/player/.local/share/chainfall/prefs.db");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(SqlitePreferences::DefaultPath(std::nullopt), "/home/player/.local/share/chainfall/prefs.db");

    // The environment belongs to the whole process, so both variables are put back for later
    // tests. One that was not set before is removed, not set to an empty text.
    xdg ? setenv("XDG_DATA_HOME", xdg->c_str(), 1) : unsetenv("XDG_DATA_HOME");
    home ? setenv("HOME", home->c_str(), 1) : unsetenv("HOME");
}

}  // namespace
}  // namespace chainfall::platform
