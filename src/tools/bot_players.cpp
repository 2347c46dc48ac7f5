/*
 * Chooses the next swipe, either straight from the board or by trying candidates out. The greedy
 * player asks ChainFinder for one chain; the lookahead forks the process per candidate, plays the
 * swipe in the child and gets a GoalProgress back through a pipe. The real game stays untouched
 * during this, since a child changes only its own copy of the memory.
 */
#include "tools/bot_players.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "board/level_session.h"
#include "tools/bot_chains.h"
#include "tools/bot_game.h"

namespace chainfall {
namespace {

// Each candidate costs a fork and a settled board, so this bounds the time a turn takes.
constexpr size_t MaxCandidates = 8;  // chains tried per turn by the lookahead

ChainBoard BoardOf(BotGame& game) {
    const LevelSession* session = game.Session();
    return session ? ChainBoard::Of(*session, game.Entities()) : ChainBoard{};
}

// The longest chain, goal cells first.
class GreedyBotPlayer final : public BotPlayer {
public:
    std::vector<int> Choose(BotGame& game) override { return ChainFinder::Best(BoardOf(game)); }
};

// Tries the best chain of every group on a copy of the game (a forked process), where the refills
// are drawn from another seed: it must not know what the real game will drop in.
class LookaheadBotPlayer final : public BotPlayer {
public:
    explicit LookaheadBotPlayer(uint32_t seed) : seed(seed) {}

    std::vector<int> Choose(BotGame& game) override {
        std::vector<std::vector<int>> candidates = ChainFinder::PerGroup(BoardOf(game));
        if (candidates.size() > MaxCandidates) candidates.resize(MaxCandidates);
        // The turn number gives each turn other draws, while all candidates of one turn share a
        // seed and are compared under the same one.
        const uint32_t copySeed = seed ^ (0x9E3779B9u * uint32_t(++turn));
        size_t best = 0;
        GoalProgress bestProgress{-1, 0};
        // A single candidate has nothing to be compared with, so no copy is made for it.
        for (size_t i = 0; i < candidates.size() && candidates.size() > 1; ++i) {
            GoalProgress progress;
            // When a copy fails the best chain so far stands, or the first candidate if none was
            // measured.
            if (!TryOnCopy(game, candidates[i], copySeed, progress)) break;
            // Strictly greater, so on a tie the earlier candidate stays.
            if (progress > bestProgress) {
                best = i;
                bestProgress = progress;
            }
        }
        return candidates.empty() ? std::vector<int>{} : candidates[best];
    }

private:
    static bool TryOnCopy(BotGame& game, const std::vector<int>& chain, uint32_t copySeed,
                          GoalProgress& out) {
        int channel[2];
        if (pipe(channel) != 0) return false;
        const pid_t child = fork();
        if (child == 0) {
            close(channel[0]);
            game.Reseed(copySeed);
            game.Swipe(chain);
            game.Settle();
            const GoalProgress progress = ProgressOf(game);
            const bool sent = write(channel[1], &progress, sizeof progress) == sizeof progress;
            // _exit leaves without running exit handlers or flushing stdio buffers inherited from
            // the parent, which could otherwise be written twice.
            _exit(sent ? 0 : 1);
        }
        // The parent must drop its write end before reading: if the child dies early, the read
        // then sees the end of the pipe instead of waiting for ever.
        close(channel[1]);
        const bool read = child > 0 && ::read(channel[0], &out, sizeof out) == sizeof out;
        close(channel[0]);
        // Reaps the child, so that a long run does not pile up zombie processes.
        if (child > 0) waitpid(child, nullptr, 0);
        return read;
    }

    uint32_t seed;
    int turn = 0;
};

}  // namespace

std::unique_ptr<BotPlayer> BotPlayer::Make(BotPlayerKind kind, uint32_t seed) {
    if (kind == BotPlayerKind::Lookahead) return std::make_unique<LookaheadBotPlayer>(seed);
    return std::make_unique<GreedyBotPlayer>();
}

GoalProgress ProgressOf(BotGame& game) {
    const LevelSession* session = game.Session();
    if (!session) return {};
    GoalProgress progress{0, session->Score};
    for (const LevelGoals::Entry& entry : session->Goals.Entries()) {
        const LevelGoalData& data = entry.Goal.Data();
        // Skipped because the share below divides by the amount.
        if (data.Amount <= 0) continue;
        // A score goal is measured against the session's score and cannot count for more than 1.
        // With 5 of 20 pieces remaining and 1200 points for a goal of 1000, done is 0.75 + 1 =
        // 1.75.
        const int remaining = data.Type == GoalType::CollectScores ? std::max(0, data.Amount - session->Score)
                                                                   : entry.Goal.Amount();
        progress.done += double(data.Amount - remaining) / data.Amount;
    }
    return progress;
}

}  // namespace chainfall
