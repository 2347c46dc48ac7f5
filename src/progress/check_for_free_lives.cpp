/*
 * Gives lives back over time, including the time the game was closed. Awake reads the saved due
 * moment and passes it to CatchUp, which credits the periods gone by and starts a countdown for
 * the rest. Update then ticks about once a second, or calls CatchUp when the due moment has
 * passed. A countdown is started only below the maximum, and each new due moment is saved when
 * there are preferences. Listeners hear of it through two events, one for the count and one for
 * the stop.
 */
#include "progress/check_for_free_lives.h"

#include <algorithm>
#include <vector>

#include "board/game_configuration.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/services/clock.h"
#include "progress/coins_system.h"
#include "progress/game_config_source.h"
#include "progress/join_game_helper.h"
#include "progress/lives_system.h"
#include "progress/utc_time_text.h"

namespace chainfall {
namespace {

namespace chrono = std::chrono;

// Whole seconds from `from` to `to`, a started second counting as one.
long long SecondsUntil(chrono::system_clock::time_point from, chrono::system_clock::time_point to) {
    // 4.2 seconds give 5, so the count does not reach 0 while time is left.
    return chrono::ceil<chrono::seconds>(to - from).count();
}

}  // namespace

// Looks below active roots only and takes the first match; null without a runtime or a match.
CheckForFreeLives* CheckForFreeLives::Find() {
    platform::Runtime* runtime = platform::Engine::Current().runtime;
    if (!runtime) return nullptr;
    std::vector<CheckForFreeLives*> found;
    for (platform::Scene* scene : runtime->Scenes())
        for (const auto& root : scene->Roots())
            if (root->ActiveSelf() && !root->IsDestroyed()) root->GetComponentsInChildren(found);
    return found.empty() ? nullptr : found.front();
}

const GameConfiguration& CheckForFreeLives::Config() const {
    return gameConfig ? *gameConfig : AuthoredGameConfiguration();
}

int CheckForFreeLives::MaxLives() const {
    return std::max(Config().MaxLives, 0);
}

// A period of zero would hand out lives without end; one second is the shortest.
int CheckForFreeLives::Period() const {
    return std::max(Config().TimeToNextLife, 1);
}

CheckForFreeLives::TimePoint CheckForFreeLives::Now() {
    const platform::Clock* clock = platform::Engine::Current().clock;
    return clock ? clock->Now() : chrono::system_clock::now();
}

int CheckForFreeLives::Lives() const {
    return LivesSystem::Lives();
}

// Start-up catch-up. Without a readable due moment (none was saved, or it cannot be read) the
// lives below the maximum would never come back: a fresh period starts instead.
void CheckForFreeLives::Awake() {
    platform::Preferences* prefs = platform::Engine::Current().prefs;
    if (!prefs) return;
    LivesSystem::StoreFullWhenAbsent(Config());
    // Full lives leave the saved moment unread, so it does not matter that StopCountdown keeps an
    // old one in the preferences.
    if (Lives() >= MaxLives()) return;
    const std::optional<TimePoint> due = ParseUtc(prefs->GetString(PrefKeys::NextLifeTime));
    if (!due) return StartCountdown(Period());
    CatchUp(*due, Now());
}

// Settles a due moment against the clock. With a period of 600 and a life due 1250 seconds ago,
// 1250 / 600 + 1 gives 3 lives, and the next comes in 600 - 50 = 550 seconds. Exactly at the due
// moment it is 1 life and a full period.
void CheckForFreeLives::CatchUp(TimePoint due, TimePoint now) {
    const int period = Period();
    // Capped at one period, so a clock set back does not stretch the wait: 2000 seconds ahead
    // becomes 600.
    if (due > now) return StartCountdown(int(std::min<long long>(SecondsUntil(now, due), period)));
    const long long elapsed = chrono::floor<chrono::seconds>(now - due).count();
    const long long lives = Lives() + elapsed / period + 1;  // +1: the life due at `due`
    // Cut to the maximum while still a long long, so a very long absence cannot overflow the int.
    LivesSystem::SetLives(Config(), int(std::min<long long>(lives, MaxLives())));
    if (lives >= MaxLives()) return StopCountdown();
    StartCountdown(period - int(elapsed % period));
}

void CheckForFreeLives::Update(float deltaTime) {
    if (!isRunningCountdown) return;
    const TimePoint now = Now();
    // After a pause several periods may have passed, while a tick gives one life at most.
    if (now >= dueMoment) return CatchUp(dueMoment, now);
    accTime += deltaTime;
    if (accTime < 1) return;
    // Drops what exceeded the second; Tick makes up for it from the wall clock.
    accTime = 0;
    Tick(now);
}

// The wall clock wins when it ran further than the frames did.
void CheckForFreeLives::Tick(TimePoint now) {
    // With 100 left, a clock saying 95 gives 95 and one saying 120 gives 99, so the count falls
    // with each tick.
    timeSpan = int(std::min<long long>(timeSpan - 1, SecondsUntil(now, dueMoment)));
    SetTimeToNextLife(timeSpan);
    onCountdownUpdated.Notify("lives countdown listener", timeSpan, Lives());
    if (timeSpan > 0) return;
    // Update sends a passed due moment to CatchUp, so zero comes up here when the frames ran ahead
    // of the clock. The countdown stops first because AddLife starts a fresh period only when none
    // is running.
    StopCountdown();
    AddLife();
}

// Listeners come last, so they find SecondsToNextLife already up to date.
void CheckForFreeLives::StartCountdown(int seconds) {
    SetTimeToNextLife(seconds);
    timeSpan = seconds;
    accTime = 0;
    isRunningCountdown = true;
    onCountdownUpdated.Notify("lives countdown listener", timeSpan, Lives());
}

void CheckForFreeLives::StopCountdown() {
    isRunningCountdown = false;
    onCountdownFinished.Notify("lives finished listener", Lives());
}

void CheckForFreeLives::SetTimeToNextLife(int seconds) {
    dueMoment = chrono::floor<chrono::seconds>(Now()) + chrono::seconds(seconds);
    if (platform::Preferences* prefs = platform::Engine::Current().prefs)
        prefs->SetString(PrefKeys::NextLifeTime, FormatUtc(dueMoment));
}

void CheckForFreeLives::AddLife() {
    LivesSystem::AddLife(Config());
    if (Lives() >= MaxLives()) return StopCountdown();
    if (!isRunningCountdown) StartCountdown(Period());
}

void CheckForFreeLives::RemoveLife() {
    LivesSystem::RemoveLife(Config());
    // Losing a second life keeps the countdown already running, so the first one back is not
    // delayed.
    if (Lives() < MaxLives() && !isRunningCountdown) StartCountdown(Period());
}

// The lives and their price land together: a game closed between the two loses neither.
void CheckForFreeLives::RefillLives() {
    platform::PreferencesBatch batch(platform::Engine::Current().prefs);
    LivesSystem::Refill(Config());
    (coinsSystem ? *coinsSystem : CoinsSystem::Shared()).SpendCoins(Config().LivesRefillCost);
    // Follows the refill, so the listeners are given the new count.
    StopCountdown();
}

std::optional<int> CheckForFreeLives::SecondsToNextLife() const {
    // Empty means no life is awaited, which a 0 could not tell from one about to land.
    if (!isRunningCountdown || Lives() >= MaxLives()) return std::nullopt;
    return timeSpan;
}

// Calls one of the two listeners at once with the present state, so a new display need not wait
// for a tick. This has to come before both are moved into the events.
CheckForFreeLives::Subscription CheckForFreeLives::Subscribe(UpdateListener update, FinishListener finish) {
    const int lives = Lives();
    if (lives < MaxLives()) {
        if (update) platform::Guard("lives countdown listener", [&] { update(timeSpan, lives); });
    } else if (finish) {
        platform::Guard("lives finished listener", [&] { finish(lives); });
    }
    return {onCountdownUpdated.Subscribe(std::move(update)),
            onCountdownFinished.Subscribe(std::move(finish))};
}

void CheckForFreeLives::Unsubscribe(Subscription subscription) {
    onCountdownUpdated.Unsubscribe(subscription.update);
    onCountdownFinished.Unsubscribe(subscription.finish);
}

}  // namespace chainfall
