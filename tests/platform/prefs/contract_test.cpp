// The behaviour every Preferences store shares, run over the memory and the SQLite store.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/sqlite_preferences.h"
#include "services_test_support.h"

namespace chainfall::platform {
namespace {

struct MemoryStore {
    std::unique_ptr<Preferences> Open() { return std::make_unique<MemoryPreferences>(); }
};

struct SqliteStore {
    // The folder belongs to the fixture's store object, so each test gets a database file of its
    // own.
    testing::TempDir dir;
    std::unique_ptr<Preferences> Open() {
        return std::make_unique<SqlitePreferences>(dir.Path() / "prefs.db");
    }
};

template <class Store>
class PreferencesContractTest : public ::testing::Test {
protected:
    // The order of these two members matters. The store must exist before Open is called on it,
    // and since members are destroyed in reverse, the preferences close before the temporary
    // folder goes away.
    Store store;
    std::unique_ptr<Preferences> prefs = store.Open();
};

// A file the store cannot use: the session runs in memory and keeps the same promises.
struct UnusableSqliteStore {
    testing::TempDir dir;
    testing::LoggedErrors quiet;
    std::unique_ptr<Preferences> Open() {
        // A folder standing where the file should be cannot be opened as a database, whoever runs
        // the test, so no file permissions are needed.
        std::filesystem::create_directories(dir.Path() / "prefs.db");
        return std::make_unique<SqlitePreferences>(dir.Path() / "prefs.db");
    }
};

using Stores = ::testing::Types<MemoryStore, SqliteStore, UnusableSqliteStore>;
// Each test below runs once per store type, so a promise added here has to hold for all three.
TYPED_TEST_SUITE(PreferencesContractTest, Stores);

TYPED_TEST(PreferencesContractTest, AbsentKeysReadAsTheDefault) {
    // The fixture is a template, so its member is reached through this; the bare name would not be
    // found in the base class.
    Preferences& prefs = *this->prefs;
    EXPECT_FALSE(prefs.HasKey("num_coins"));
    EXPECT_EQ(prefs.GetInt("num_coins"), 0);
    EXPECT_EQ(prefs.GetInt("num_coins", 200), 200);
    EXPECT_EQ(prefs.GetString("next_life_time"), "");
    EXPECT_EQ(prefs.GetString("next_life_time", "never"), "never");
}

TYPED_TEST(PreferencesContractTest, SetHasAndDelete) {
    Preferences& prefs = *this->prefs;
    prefs.SetInt("num_lives", 5);
    prefs.SetInt("num_lives", -3);
    prefs.SetString("next_life_time", "");
    EXPECT_EQ(prefs.GetInt("num_lives", 9), -3);
    // An empty string is a stored value, not an absent key: HasKey says yes and the default "x" is
    // not used.
    EXPECT_TRUE(prefs.HasKey("next_life_time"));
    EXPECT_EQ(prefs.GetString("next_life_time", "x"), "");

    prefs.DeleteKey("num_lives");
    // Deleting a key that was never set does nothing and leaves the other keys alone.
    prefs.DeleteKey("never_set");
    EXPECT_FALSE(prefs.HasKey("num_lives"));
    EXPECT_EQ(prefs.GetInt("num_lives", 9), 9);
    EXPECT_TRUE(prefs.HasKey("next_life_time"));
}

TYPED_TEST(PreferencesContractTest, AKeyHoldsOneTypeAtATime) {
    Preferences& prefs = *this->prefs;
    prefs.SetInt("mixed", 42);
    // Nothing is converted between types: 42 stored as a number does not read as the text "42",
    // and the text "42" below does not read as a number.
    EXPECT_EQ(prefs.GetString("mixed", "def"), "def");
    prefs.SetString("mixed", "42");
    EXPECT_EQ(prefs.GetInt("mixed", -1), -1);
    EXPECT_EQ(prefs.GetString("mixed"), "42");
    prefs.SetInt("mixed", 7);
    EXPECT_EQ(prefs.GetString("mixed", "def"), "def");
    EXPECT_EQ(prefs.GetInt("mixed"), 7);
}

TYPED_TEST(PreferencesContractTest, KeysAndValuesAreStoredVerbatim) {
    Preferences& prefs = *this->prefs;
    const std::string keys[] = {"it's", "\"quoted\"", "x'; DROP TABLE prefs; --",
                                "%_*?", "ключ",       {"nul\0key", 7}};
    int n = 0;
    // The keys get the values 1 to 6, all different, so two keys that were mixed up, for example
    // by treating % as a wildcard, would show a wrong number.
    for (const std::string& key : keys) prefs.SetInt(key, ++n);
    prefs.SetString("text", std::string("a'b\"c\0d", 7));

    n = 0;
    for (const std::string& key : keys) EXPECT_EQ(prefs.GetInt(key), ++n) << key;
    // These two keys would exist if a longer key had been cut at its zero byte or at its quote.
    EXPECT_FALSE(prefs.HasKey("nul"));
    EXPECT_FALSE(prefs.HasKey("x"));
    // The length of 7 is given explicitly because the text holds a zero byte, where a plain C
    // string would end.
    EXPECT_EQ(prefs.GetString("text"), std::string("a'b\"c\0d", 7));
}

TYPED_TEST(PreferencesContractTest, IntegersKeepTheirFullRange) {
    Preferences& prefs = *this->prefs;
    prefs.SetInt("low", std::numeric_limits<int>::min());
    prefs.SetInt("high", std::numeric_limits<int>::max());
    EXPECT_EQ(prefs.GetInt("low"), std::numeric_limits<int>::min());
    EXPECT_EQ(prefs.GetInt("high"), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace chainfall::platform
