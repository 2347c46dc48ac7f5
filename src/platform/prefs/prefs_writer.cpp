/*
 * Writes units to the database in the order they were given, under one mutex that guards the
 * queue, the last failure and the stop state. Save makes the first attempt itself when nothing is
 * ahead; if the unit stays queued, a thread started on first need retries it. Close sets a
 * deadline and joins that thread.
 */
#include "platform/prefs/prefs_writer.h"

#include <algorithm>
#include <utility>

namespace chainfall::platform {
namespace {

// How long one attempt waits for another program's lock: the caller's frame pays at most this.
constexpr int kAttemptBusyMs = 5;
// Pauses double after each failure: 20, 40, 80, 160, 320, then 500 ms.
constexpr auto kFirstPause = std::chrono::milliseconds(20);
constexpr auto kLongestPause = std::chrono::milliseconds(500);

}  // namespace

PrefsWriter::PrefsWriter(std::unique_ptr<PrefsDatabase> database) : database(std::move(database)) {}

PrefsWriter::~PrefsWriter() {
    Close(std::chrono::milliseconds(0));
}

bool PrefsWriter::TryFront(int busyMs) {
    std::string why;
    // A unit leaves the queue only once committed, so a failed one stays first in line.
    if (database->Apply(queue.front(), busyMs, why) != PrefsDatabase::Written::Saved) {
        reason = why;
        return false;
    }
    queue.pop_front();
    if (queue.empty()) changed.notify_all();
    return true;
}

void PrefsWriter::Save(std::vector<PrefsChange> unit) {
    std::unique_lock lock(mutex);
    queue.push_back(std::move(unit));
    // Only the oldest unit may be written, so the file sees every change in order.
    if (queue.size() == 1 && TryFront(kAttemptBusyMs)) return;
    if (!retrier.joinable()) retrier = std::thread([this] { Retry(); });
    changed.notify_all();
}

void PrefsWriter::Retry() {
    std::unique_lock lock(mutex);
    auto pause = kFirstPause;
    while (true) {
        changed.wait(lock, [&] { return stopping || !queue.empty(); });
        const auto now = std::chrono::steady_clock::now();
        // An empty queue here means stopping was set, as the wait above ends for no other reason.
        if (queue.empty() || (stopping && now >= deadline)) return;
        if (TryFront(kAttemptBusyMs)) {
            pause = kFirstPause;
            continue;
        }
        // Waiting releases the mutex, so Save can append meanwhile; a notification ends the pause
        // early.
        changed.wait_until(lock, stopping ? std::min(now + pause, deadline) : now + pause);
        pause = std::min(pause * 2, kLongestPause);
    }
}

bool PrefsWriter::WaitUntilSaved(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, limit, [&] { return queue.empty(); });
}

PrefsWriter::Report PrefsWriter::Check() {
    std::lock_guard lock(mutex);
    Report report{queue.empty() ? State::Saved : State::Waiting, reason, false};
    report.Changed = report.Now != reported;
    reported = report.Now;
    return report;
}

std::size_t PrefsWriter::Waiting() {
    std::lock_guard lock(mutex);
    return queue.size();
}

std::size_t PrefsWriter::Close(std::chrono::milliseconds limit) {
    {
        std::lock_guard lock(mutex);
        // A repeated Close, such as the destructor's, keeps the first deadline.
        if (!stopping) deadline = std::chrono::steady_clock::now() + limit;
        stopping = true;
    }
    changed.notify_all();
    // Joined without the mutex, which Retry needs in order to finish.
    if (retrier.joinable()) retrier.join();
    std::lock_guard lock(mutex);
    return queue.size();
}

}  // namespace chainfall::platform
