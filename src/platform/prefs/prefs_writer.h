#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/prefs_database.h"

namespace chainfall::platform {

// Saves units of changes in order. A unit is written at once when nothing waits before it and the
// file is free; otherwise it waits in a queue that a background thread retries until it lands, so
// a store held by another program never stalls the caller for more than a few milliseconds.
class PrefsWriter {
public:
    enum class State { Saved, Waiting };
    struct Report {
        State Now = State::Saved;
        std::string Reason;    // why the oldest waiting unit did not land
        bool Changed = false;  // Now differs from the state the last Report gave
    };

    explicit PrefsWriter(std::unique_ptr<PrefsDatabase> database);
    ~PrefsWriter();
    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;

    void Save(std::vector<PrefsChange> unit);
    // True once every unit given so far is on disk; waits at most `limit`.
    bool WaitUntilSaved(std::chrono::milliseconds limit);
    // The state since the last call; only the caller's thread logs, so it asks.
    Report Check();
    // Units not yet on disk.
    std::size_t Waiting();
    // Gives waiting units until `limit` to land, then stops; returns how many never did.
    std::size_t Close(std::chrono::milliseconds limit);

private:
    void Retry();
    // Writes the oldest waiting unit; the caller holds the mutex.
    bool TryFront(int busyMs);

    std::unique_ptr<PrefsDatabase> database;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::vector<PrefsChange>> queue;
    std::string reason;
    State reported = State::Saved;
    bool stopping = false;
    std::chrono::steady_clock::time_point deadline;
    std::thread retrier;
};

}  // namespace chainfall::platform
