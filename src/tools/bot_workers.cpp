/*
 * Plays a fixed list of setups on forked child processes, each with its own pair of pipes. Run
 * starts the children and hands each an index; a child loops in Serve, plays the setup at that
 * index from its forked copy of the list and writes the result back as raw bytes. The parent polls
 * the result pipes, reports each result and hands out the next index until the list is used up.
 * The list is held by reference and must outlive the object, and `next` is not rewound, so one
 * object serves one Run.
 */
#include "tools/bot_workers.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <type_traits>

namespace chainfall {
namespace {

struct ResultMessage {
    long index = 0;
    BotPlayResult result;
};
static_assert(std::is_trivially_copyable_v<ResultMessage>, "results cross processes as bytes");

// A pipe may give fewer bytes than asked for, so this reads on until the object is whole; end of
// file or an error is false, even after a partial read.
bool ReadAll(int fd, void* data, size_t size) {
    char* at = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = read(fd, at, size);
        if (got <= 0) return false;
        at += got;
        size -= size_t(got);
    }
    return true;
}

bool WriteAll(int fd, const void* data, size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t put = write(fd, at, size);
        if (put <= 0) return false;
        at += put;
        size -= size_t(put);
    }
    return true;
}

}  // namespace

BotWorkers::BotWorkers(const std::vector<BotPlaySetup>& setups, int jobs)
    : setups(setups), workers(size_t(std::max(1, jobs))) {}

bool BotWorkers::Spawn(Worker& worker) {
    int toWorker[2], fromWorker[2];
    if (pipe(toWorker) != 0) return false;
    if (pipe(fromWorker) != 0) {
        close(toWorker[0]);
        close(toWorker[1]);
        return false;
    }
    // Text still buffered at the fork would be copied into the child and could be printed twice.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // The pipes of the workers before this one are theirs alone: a copy held here would keep
        // them from seeing the end of their plays.
        for (const Worker& other : workers)
            if (&other != &worker && other.pid > 0) {
                close(other.toWorker);
                close(other.fromWorker);
            }
        // If the child kept its own copy of this write end, its read would never see end of file
        // once the parent closes the pipe.
        close(toWorker[1]);
        close(fromWorker[0]);
        Serve(toWorker[0], fromWorker[1]);
    }
    close(toWorker[0]);
    close(fromWorker[1]);
    if (pid < 0) {
        close(toWorker[1]);
        close(fromWorker[0]);
        return false;
    }
    worker.pid = pid;
    worker.toWorker = toWorker[1];
    worker.fromWorker = fromWorker[0];
    return true;
}

void BotWorkers::Serve(int in, int out) {
    long index = 0;
    while (ReadAll(in, &index, sizeof index) && index >= 0 && size_t(index) < setups.size()) {
        const ResultMessage message{index, PlayLevelOnce(setups[size_t(index)])};
        if (!WriteAll(out, &message, sizeof message)) break;
    }
    // _exit skips the exit handlers and static destructors inherited from the parent.
    _exit(0);
}

// The next play, or the end of the work.
void BotWorkers::Hand(Worker& worker) {
    if (next < setups.size()) {
        const long index = long(next);
        if (WriteAll(worker.toWorker, &index, sizeof index)) {
            worker.playing = index;
            // Moves on only after the write went through, so a play that a dead worker could not
            // take stays for another.
            ++next;
            return;
        }
    }
    Finish(worker);
}

void BotWorkers::Finish(Worker& worker) {
    if (worker.pid <= 0) return;
    // Closing this pipe is what ends the child's loop in Serve; waiting first would block on a
    // child that is still reading.
    close(worker.toWorker);
    close(worker.fromWorker);
    waitpid(worker.pid, nullptr, 0);
    worker.pid = -1;
    worker.playing = -1;
}

void BotWorkers::Run(const OnResult& onResult) {
    // A worker that died must not take the runner with it when it is written to.
    signal(SIGPIPE, SIG_IGN);
    for (Worker& worker : workers)
        if (Spawn(worker)) Hand(worker);
    for (;;) {
        std::vector<pollfd> waiting;
        std::vector<Worker*> owners;
        for (Worker& worker : workers)
            if (worker.pid > 0) {
                waiting.push_back({worker.fromWorker, POLLIN, 0});
                owners.push_back(&worker);
            }
        if (waiting.empty()) break;
        if (poll(waiting.data(), nfds_t(waiting.size()), -1) < 0) continue;
        for (size_t i = 0; i < waiting.size(); ++i) {
            if (!waiting[i].revents) continue;
            Worker& worker = *owners[i];
            ResultMessage message;
            if (ReadAll(worker.fromWorker, &message, sizeof message) && message.index == worker.playing) {
                onResult(size_t(message.index), message.result);
                Hand(worker);
                continue;
            }
            // A failed read or a wrong index gives up the worker: its play is reported with a
            // default result and not tried again.
            if (worker.playing >= 0) onResult(size_t(worker.playing), BotPlayResult{});
            Finish(worker);
        }
    }
    // Plays no worker was left to take.
    for (; next < setups.size(); ++next) onResult(next, BotPlayResult{});
}

}  // namespace chainfall
