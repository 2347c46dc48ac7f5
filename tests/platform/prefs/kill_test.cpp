// A writer killed with SIGKILL at a random moment, over and over: every write it acknowledged is in
// the file afterwards, each batch is whole or absent, and the file stays sound. CHAINFALL_KILL_CYCLES
// sets the number of kills (scripts/kill-test runs hundreds).
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "services_test_support.h"

extern char** environ;

namespace chainfall::platform {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Acknowledged {
    int From = 0;  // the first number of the run, 0 when killed before it said
    int Last = 0;  // the last number whose write returned, From - 1 when none
};

// Runs the writer, kills it after `life`, and reads what it acknowledged before it died.
Acknowledged RunAndKill(const fs::path& file, std::chrono::microseconds life) {
    int out[2];
    if (pipe(out) != 0) ADD_FAILURE() << "pipe";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string program = CHAINFALL_PREFS_KILL_WRITER, path = file.string();
    char* argv[] = {program.data(), path.data(), nullptr};
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);

    std::string said;
    char buffer[4096];
    const auto killAt = Clock::now() + life;
    for (auto now = Clock::now(); now < killAt; now = Clock::now()) {
        pollfd ready{out[0], POLLIN, 0};
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(killAt - now).count();
        if (poll(&ready, 1, int(wait)) > 0) {
            const ssize_t got = read(out[0], buffer, sizeof buffer);
            if (got <= 0) break;  // the writer ended by itself: its status says why
            said.append(buffer, std::size_t(got));
        }
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself: " << status;
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, std::size_t(got));
    close(out[0]);

    // Only whole lines count: a number cut off by the kill was not yet said.
    Acknowledged acked;
    std::istringstream lines(said.substr(0, said.rfind('\n') + 1));
    std::string word;
    if (lines >> word >> acked.From) acked.Last = acked.From - 1;
    while (lines >> acked.Last) {
    }
    return acked;
}

std::optional<std::string> Text(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    std::optional<std::string> value;
    if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
        value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return value;
}

// What the file holds after the kill, read by a connection of its own: every number of this run
// from `first` on up to the stored last one. Returns the stored last number.
int ExpectKept(const fs::path& file, int first, const Acknowledged& acked) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return 0;
    }
    EXPECT_EQ(Text(db, "PRAGMA integrity_check"), "ok");
    const int last = std::stoi(Text(db, "SELECT int_value FROM prefs WHERE key = 'last'").value_or("0"));
    EXPECT_GE(last, acked.Last) << "an acknowledged write is lost";
    for (int n = first; n <= last; ++n) {
        const std::string key = std::to_string(n);
        EXPECT_EQ(Text(db, "SELECT int_value FROM prefs WHERE key = 'n_" + key + "'"), key);
        if (n % 5 == 0) {
            EXPECT_EQ(Text(db, "SELECT text_value FROM prefs WHERE key = 's_" + key + "'"), "batch " + key)
                << "half a batch";
        }
    }
    sqlite3_close(db);
    return last;
}

TEST(PreferencesKill, NoAcknowledgedWriteIsLostAndTheFileStaysSound) {
    const char* setting = std::getenv("CHAINFALL_KILL_CYCLES");
    const int cycles = setting ? std::atoi(setting) : 6;
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Up to 120 ms: early kills land in the open and the first writes, later ones mid-write.
    std::uniform_int_distribution<int> lifeMicros(0, 120000);

    testing::TempDir dir;
    const fs::path file = dir.Path() / "prefs.db";
    int acknowledged = 0;
    int kept = 0;
    for (int cycle = 0; cycle < cycles && !HasFailure(); ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        const Acknowledged acked = RunAndKill(file, std::chrono::microseconds(lifeMicros(random)));
        if (acked.From > 0) {
            EXPECT_GE(acked.From, acknowledged + 1) << "a run starts after what was kept";
        }
        if (fs::exists(file)) kept = ExpectKept(file, kept + 1, acked);
        acknowledged = std::max(acknowledged, acked.Last);
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            EXPECT_FALSE(entry.path().filename().string().starts_with("prefs.db.corrupt"))
                << "a killed writer left a file that looks damaged";
    }
    std::cout << "[ KILLED   ] " << cycles << " writers; " << acknowledged << " writes acknowledged\n";
}

}  // namespace
}  // namespace chainfall::platform
