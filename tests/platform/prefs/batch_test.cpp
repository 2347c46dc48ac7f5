// A batch of writes lands as one: seen by nobody until the outermost commit, and lost as a whole
// when the program ends before it.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/prefs/sqlite_preferences.h"
#include "services_test_support.h"

namespace chainfall::platform {
namespace {

using testing::TempDir;

TEST(PreferencesBatch, CommittedWritesLandTogetherAndNestedBatchesWaitForTheOutermost) {
    TempDir dir;
    const auto file = dir.Path() / "prefs.db";
    auto prefs = std::make_unique<SqlitePreferences>(file);
    {
        PreferencesBatch outer(prefs.get());
        prefs->SetInt("coins", 90);
        {
            PreferencesBatch inner(prefs.get());
            prefs->SetInt("stars", 3);
        }
        // A second store on the same file sees only what was committed. The inner scope has ended
        // by now, so this shows that its end alone commits nothing.
        EXPECT_FALSE(SqlitePreferences(file).HasKey("stars")) << "not yet committed";
        prefs->SetString("next", "level 2");
    }
    // The reader opens after the outer scope has closed, while the writing store is still open, so
    // the values must come from the file.
    SqlitePreferences reader(file);
    EXPECT_EQ(reader.GetInt("coins"), 90);
    EXPECT_EQ(reader.GetInt("stars"), 3);
    EXPECT_EQ(reader.GetString("next"), "level 2");
}

TEST(PreferencesBatch, AScopeLeftByAnExceptionKeepsNoneOfItsWrites) {
    TempDir dir;
    const auto file = dir.Path() / "prefs.db";
    SqlitePreferences prefs(file);
    prefs.SetInt("coins", 10);
    try {
        PreferencesBatch outer(&prefs);
        prefs.SetInt("coins", 90);
        // The exception unwinds the inner batch first and then the outer one, and both have to
        // give up their writes.
        PreferencesBatch inner(&prefs);
        prefs.SetInt("stars", 3);
        throw std::runtime_error("half an action");
    } catch (const std::runtime_error&) {
    }
    // The same store is asked, so its own view must return to 10 as well, not just the file.
    EXPECT_EQ(prefs.GetInt("coins"), 10);
    EXPECT_FALSE(prefs.HasKey("stars"));
    {
        // If the exception left the nesting count too high, this batch would count as an inner one
        // and its write would never reach the file.
        PreferencesBatch next(&prefs);
        prefs.SetInt("coins", 20);
    }
    EXPECT_EQ(SqlitePreferences(file).GetInt("coins"), 20) << "the next batch commits again";
}

TEST(PreferencesBatch, AProgramThatEndsInsideABatchKeepsNoneOfIt) {
    TempDir dir;
    const auto file = dir.Path() / "prefs.db";
    {
        auto prefs = std::make_unique<SqlitePreferences>(file);
        prefs->SetInt("coins", 10);
        // The batch is begun by hand because a PreferencesBatch would end it when its scope
        // closes. Here the store is destroyed with the batch still open.
        prefs->BeginBatch();
        prefs->SetInt("coins", 90);
        prefs->SetInt("stars", 3);
        // Closed as the system closes a killed program's files: no commit.
    }
    SqlitePreferences reader(file);
    EXPECT_EQ(reader.GetInt("coins"), 10);
    EXPECT_FALSE(reader.HasKey("stars"));
}

}  // namespace
}  // namespace chainfall::platform
