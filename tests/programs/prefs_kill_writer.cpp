// Test-only: writes numbered values into a preference store until it is killed, and prints each
// number once its write has returned, so the killer knows which writes were acknowledged.
//   prefs_kill_writer FILE
// Prints "from N" first (the first number of this run), then one number a line. Every fifth
// number is a batch of three keys, which must land together or not at all.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/prefs/sqlite_preferences.h"

namespace {

// One write(2) a line: nothing sits in a buffer the kill would lose after the line is "printed".
void Say(const std::string& line) {
    const std::string text = line + "\n";
    if (write(STDOUT_FILENO, text.data(), text.size()) != ssize_t(text.size())) _exit(3);
}

}  // namespace

int main(int argc, char** argv) {
    using chainfall::platform::PreferencesBatch;
    if (argc != 2) {
        std::fprintf(stderr, "usage: prefs_kill_writer FILE\n");
        return 2;
    }
    chainfall::platform::SqlitePreferences prefs(argv[1]);
    if (!prefs.IsPersistent()) return 4;
    int n = prefs.GetInt("last") + 1;
    Say("from " + std::to_string(n));
    for (;; ++n) {
        const std::string number = std::to_string(n);
        if (n % 5 == 0) {
            PreferencesBatch batch(&prefs);
            prefs.SetInt("n_" + number, n);
            prefs.SetString("s_" + number, "batch " + number);
            prefs.SetInt("last", n);
        } else {
            prefs.SetInt("n_" + number, n);
            prefs.SetInt("last", n);
        }
        if (!prefs.WaitUntilSaved(std::chrono::seconds(10))) return 5;
        Say(number);
    }
}
