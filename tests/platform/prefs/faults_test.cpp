// A store file the game cannot use is left exactly as it was, unless SQLite itself calls it
// damaged; and a store another program holds never stalls the caller or loses a change.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "platform/prefs/sqlite_preferences.h"
#include "services_test_support.h"

namespace chainfall::platform {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::LoggedErrors;
using testing::TempDir;

// Every entry under a folder: kind, permission bits and contents, to show nothing was touched.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    // The recursive iterator does not yield the folder itself, so its permissions are noted under
    // "." by hand.
    entries["."] = std::to_string(int(fs::status(folder).permissions()));
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string& seen = entries[fs::relative(entry.path(), folder).string()];
        seen =
            std::to_string(int(entry.status().permissions())) + (entry.is_directory() ? " folder" : " file ");
        // A file that may not be read adds no contents here, so only its kind and permissions are
        // compared.
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            seen.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return entries;
}

// The connection is separate from the store under test and the caller has to close it.
sqlite3* Connect(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    return db;
}

// ASSERT_EQ needs a function returning void, and a failure leaves only this function, not the test
// that called it.
void Exec(sqlite3* db, const char* sql) {
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK)
        << sql << ": " << sqlite3_errmsg(db);
}

// A store of ours holding one saved value, closed again.
void SavedStore(const fs::path& file) {
    SqlitePreferences prefs(file);
    prefs.SetInt("level_unlocked", 12);
}

void Chmod(const fs::path& path, mode_t mode) {
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

// Another program's connection, kept open for the length of a case.
using Holder = std::shared_ptr<sqlite3>;
// The deleter closes the connection with the last Holder, and closing rolls back a transaction
// still open. An empty Holder means that no other program is involved.
Holder Hold(sqlite3* db) {
    return Holder(db, [](sqlite3* open) { sqlite3_close(open); });
}

struct FaultCase {
    const char* Name;
    bool NeedsFileModes;                         // root reads and writes whatever the modes say
    std::function<Holder(const TempDir&)> Make;  // lays out the fault in the folder
    const char* Says;                            // a word of the message, besides the file
};

// GoogleTest finds this by argument type and prints the case's name; otherwise a failure would
// show the raw bytes of the struct.
void PrintTo(const FaultCase& fault, std::ostream* out) {
    *out << fault.Name;
}

const FaultCase kFaults[] = {
    {"no read permission", true,
     [](const TempDir& dir) {
         SavedStore(dir.Path() / "prefs.db");
         // The store is saved and closed first, since nothing could be written after the
         // permissions are gone.
         Chmod(dir.Path() / "prefs.db", 0);
         return Holder();
     },
     "Permission denied"},
    {"read-only file", true,
     [](const TempDir& dir) {
         SavedStore(dir.Path() / "prefs.db");
         Chmod(dir.Path() / "prefs.db", 0444);
         return Holder();
     },
     "only be read"},
    {"read-only folder", true,
     [](const TempDir& dir) {
         SavedStore(dir.Path() / "prefs.db");
         // The file itself stays writable, but SQLite cannot create its journal files beside it in
         // a folder without write permission.
         Chmod(dir.Path(), 0555);
         return Holder();
     },
     "prefs.db"},
    {"a prefs table with other columns", false,
     [](const TempDir& dir) {
         // This connection closes when the function returns, so the foreign table is the only
         // obstacle and not a lock.
         Holder db = Hold(Connect(dir.Path() / "prefs.db"));
         Exec(db.get(),
              "CREATE TABLE prefs(name TEXT, amount INTEGER); INSERT INTO prefs VALUES('coins', 5)");
         return Holder();
     },
     "other columns (name, amount)"},
    {"the wal is a folder", false,
     [](const TempDir& dir) {
         SavedStore(dir.Path() / "prefs.db");
         fs::create_directory(dir.Path() / "prefs.db-wal");
         return Holder();
     },
     "prefs.db-wal is a folder"},
    {"prefs.db is a folder", false,
     [](const TempDir& dir) {
         // The inner folder makes prefs.db non-empty, and the snapshot would show if it were
         // removed.
         fs::create_directories(dir.Path() / "prefs.db" / "inside");
         return Holder();
     },
     "prefs.db: it is a folder"},
    {"another program holds it exclusively", false,
     [](const TempDir& dir) {
         SavedStore(dir.Path() / "prefs.db");
         Holder db = Hold(Connect(dir.Path() / "prefs.db"));
         // Exclusive locking mode, set before the transaction begins, keeps other connections from
         // even reading. The last test leaves it out, and there reading still works.
         Exec(db.get(), "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET int_value = 13");
         return db;
     },
     "another program"},
};

class SqlitePreferencesFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SqlitePreferencesFault, IsLeftAsItIsAndTheSessionRunsInMemory) {
    const FaultCase& fault = GetParam();
    if (fault.NeedsFileModes && geteuid() == 0) GTEST_SKIP() << "root ignores file modes";
    TempDir dir;
    const fs::path file = dir.Path() / "prefs.db";
    // The holder has to live until the test ends, or the lock would be gone before the store is
    // opened.
    const Holder other = fault.Make(dir);
    const auto before = Snapshot(dir.Path());
    // Errors are collected only after the fault is laid out, so what is counted below comes from
    // the store being tested.
    LoggedErrors errors;
    {
        SqlitePreferences prefs(file);
        EXPECT_FALSE(prefs.IsPersistent());
        for (int coins = 1; coins <= 5; ++coins) prefs.SetInt("num_coins", coins);
        EXPECT_EQ(prefs.GetInt("num_coins"), 5) << "the session keeps its values in memory";
    }
    // The store has been destroyed by now, so anything it did to the files while closing would
    // show too.
    EXPECT_EQ(Snapshot(dir.Path()), before);
    // The read-only folder gets its write permission back so that it can be cleaned up. This comes
    // before the ASSERT, which would leave the test early.
    Chmod(dir.Path(), 0755);
    ASSERT_EQ(errors.Lines.size(), 1u) << "said once, not per write";
    EXPECT_THAT(errors.Lines[0], HasSubstr(file.string()));
    EXPECT_THAT(errors.Lines[0], HasSubstr(fault.Says));
}

std::string CaseName(const ::testing::TestParamInfo<FaultCase>& info) {
    std::string name = info.param.Name;
    // GoogleTest accepts only letters, digits and underscores here: "read-only file" becomes
    // "read_only_file". The cast is needed because isalnum is undefined for negative char values.
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Faults, SqlitePreferencesFault, ::testing::ValuesIn(kFaults), CaseName);

// A file with a sound header whose table's first page is scribbled over.
void DamagedPages(const fs::path& file) {
    {
        SqlitePreferences prefs(file);
        PreferencesBatch batch(&prefs);
        // 400 values of 40 characters are 16000 bytes, far more than one page of 4096, so the
        // table spreads over several pages. The batch writes them in one commit.
        for (int i = 0; i < 400; ++i) prefs.SetString("key" + std::to_string(i), std::string(40, 'x'));
    }
    // Opening for both reading and writing keeps the existing contents; writing alone would empty
    // the file.
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(4096);  // the table's first page, after the header's
    out << std::string(4096, '\x7f');
}

TEST(SqlitePreferencesFaults, OnlyWhatSqliteCallsDamagedIsMovedAside) {
    const std::pair<const char*, std::function<void(const fs::path&)>> damaged[] = {
        {"not a database", [](const fs::path& file) { std::ofstream(file) << std::string(5000, 'z'); }},
        {"damaged pages", DamagedPages},
    };
    for (const auto& [name, damage] : damaged) {
        SCOPED_TRACE(name);
        TempDir dir;
        const fs::path file = dir.Path() / "prefs.db";
        damage(file);
        std::ifstream in(file, std::ios::binary);
        // The bytes are read before the store opens the file, to compare with the copy moved
        // aside.
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        LoggedErrors errors;
        {
            SqlitePreferences prefs(file);
            EXPECT_TRUE(prefs.IsPersistent());
            // The damaged pages did hold key1, so its absence shows a fresh store and not a partly
            // rescued one.
            EXPECT_FALSE(prefs.HasKey("key1"));
            prefs.SetInt("num_coins", 30);
        }
        EXPECT_THAT(errors.Lines.at(0), HasSubstr("unreadable"));
        int asideCount = 0;
        for (const auto& entry : fs::directory_iterator(dir.Path())) {
            // Only the start of the name is compared, since the rest is chosen by the store.
            if (!entry.path().filename().string().starts_with("prefs.db.corrupt-")) continue;
            ++asideCount;
            std::ifstream aside(entry.path(), std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), std::istreambuf_iterator<char>()),
                      bytes);
        }
        EXPECT_EQ(asideCount, 1);
        EXPECT_EQ(SqlitePreferences(file).GetInt("num_coins"), 30);
    }
}

// How long the slowest of a run of calls took: the frame loop pays it.
template <class Call>
std::chrono::milliseconds Slowest(int times, Call call) {
    // Starting from zero means that no calls at all give 0 ms.
    std::chrono::steady_clock::duration slowest{};
    for (int i = 0; i < times; ++i) {
        const auto start = std::chrono::steady_clock::now();
        call(i);
        slowest = std::max(slowest, std::chrono::steady_clock::now() - start);
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(slowest);
}

TEST(SqlitePreferencesFaults, AStoreLockedByAnotherProgramNeitherStallsNorLosesChanges) {
    TempDir dir;
    const fs::path file = dir.Path() / "prefs.db";
    SavedStore(file);
    sqlite3* other = Connect(file);
    // The change to 99 is never committed, so the store must read the saved 12 below.
    Exec(other, "BEGIN EXCLUSIVE; UPDATE prefs SET int_value = 99");  // holds the write lock

    LoggedErrors errors;
    auto prefs = std::make_unique<SqlitePreferences>(file);
    EXPECT_EQ(prefs->GetInt("level_unlocked"), 12) << "reading goes on while another program writes";
    // Waiting for the lock took 2 s per write once; a frame is 16 ms.
    EXPECT_LT(Slowest(10, [&](int i) { prefs->SetInt("num_coins", i + 1); }).count(), 250);
    // Each batch is timed with its commit, because the PreferencesBatch ends inside the call. The
    // last round leaves stars_2 at 3 and next at "level 2".
    EXPECT_LT(Slowest(3,
                      [&](int i) {
                          PreferencesBatch batch(prefs.get());
                          prefs->SetInt("stars_" + std::to_string(i), 3);
                          prefs->SetString("next", "level " + std::to_string(i));
                      })
                  .count(),
              250);
    prefs->DeleteKey("level_unlocked");
    // Changes are waiting that the file does not have yet, so the store does not call itself
    // persistent for now.
    EXPECT_FALSE(prefs->IsPersistent());
    EXPECT_EQ(prefs->GetInt("num_coins"), 10) << "the session sees its own changes";
    ASSERT_EQ(errors.Lines.size(), 1u) << "said once, not per write";
    EXPECT_THAT(errors.Lines[0], HasSubstr(file.string()));

    // The rollback drops the 99 and frees the lock, and the waiting changes can then reach the
    // file.
    Exec(other, "ROLLBACK");
    sqlite3_close(other);
    EXPECT_TRUE(prefs->WaitUntilSaved(std::chrono::seconds(10)));
    EXPECT_TRUE(prefs->IsPersistent());
    prefs.reset();
    // Catching up and closing add no second message.
    EXPECT_EQ(errors.Lines.size(), 1u);

    SqlitePreferences reopened(file);
    EXPECT_EQ(reopened.GetInt("num_coins"), 10);
    EXPECT_EQ(reopened.GetInt("stars_2"), 3);
    EXPECT_EQ(reopened.GetString("next"), "level 2");
    // The delete was made last, after the writes, and must have reached the file with them.
    EXPECT_FALSE(reopened.HasKey("level_unlocked")) << "changes land in the order they were made";
}

}  // namespace
}  // namespace chainfall::platform
