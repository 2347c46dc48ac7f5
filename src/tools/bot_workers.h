#pragma once

#include <functional>
#include <vector>

#include "tools/bot_play.h"

namespace chainfall {

// Plays on worker processes: each is forked with the list of plays and handed one play number at a
// time, so a slow level keeps one worker busy and the others go on. The plays are independent, so
// whichever worker plays one, its result is the same.
class BotWorkers {
public:
    using OnResult = std::function<void(size_t index, const BotPlayResult& result)>;

    BotWorkers(const std::vector<BotPlaySetup>& setups, int jobs);
    // Every play's result comes back once; a play whose worker died comes back unopened.
    void Run(const OnResult& onResult);

private:
    struct Worker {
        int pid = -1;
        int toWorker = -1, fromWorker = -1;
        long playing = -1;  // the play handed over, -1 when idle
    };

    bool Spawn(Worker& worker);
    void Hand(Worker& worker);
    void Finish(Worker& worker);
    [[noreturn]] void Serve(int in, int out);

    const std::vector<BotPlaySetup>& setups;
    std::vector<Worker> workers;
    size_t next = 0;
};

}  // namespace chainfall
