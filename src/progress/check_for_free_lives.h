#pragma once

#include <chrono>
#include <optional>

#include "platform/scene/component.h"
#include "progress/listeners.h"

namespace chainfall {

class CoinsSystem;
struct GameConfiguration;

// The lives timer, one in every scene that shows or changes lives. While lives are below
// MaxLives it counts down to the next free life, one every TimeToNextLife seconds, and keeps the
// moment that life is due in "next_life_time" (UTC text, see utc_time_text.h), so a later scene
// or a later run catches up on the lives that came due meanwhile.
//
// It ticks once per second of frame time, and also follows the wall clock when that runs ahead
// (an app suspended in the background gets no frames). A wall clock that went back never gives
// a life: the countdown is then at most one period.
class CheckForFreeLives final : public platform::Behaviour {
public:
    using UpdateListener = Listeners<int, int>::Listener;  // (seconds left, lives)
    using FinishListener = Listeners<int>::Listener;       // (lives)
    struct Subscription {
        int update = 0;
        int finish = 0;
    };

    const GameConfiguration* gameConfig = nullptr;  // none: the authored configuration
    CoinsSystem* coinsSystem = nullptr;             // none: the shared one

    // The timer of a running scene; null when no scene has one.
    static CheckForFreeLives* Find();

    void StartCountdown(int seconds);
    void StopCountdown();
    void SetTimeToNextLife(int seconds);
    void AddLife();
    void RemoveLife();
    // Full lives for LivesRefillCost coins; the caller has checked the balance.
    void RefillLives();

    int Lives() const;
    bool IsRunningCountdown() const { return isRunningCountdown; }
    // Seconds until the next life; none at full lives.
    std::optional<int> SecondsToNextLife() const;

    // The new update listener is told at once while lives are below MaxLives, else the finish one.
    Subscription Subscribe(UpdateListener update, FinishListener finish);
    void Unsubscribe(Subscription subscription);

protected:
    void Awake() override;
    void Update(float deltaTime) override;

private:
    using TimePoint = std::chrono::system_clock::time_point;

    const GameConfiguration& Config() const;
    int MaxLives() const;
    int Period() const;
    static TimePoint Now();
    // Lives for the time since `due`, then the countdown to the one after.
    void CatchUp(TimePoint due, TimePoint now);
    void Tick(TimePoint now);

    Listeners<int, int> onCountdownUpdated;
    Listeners<int> onCountdownFinished;
    bool isRunningCountdown = false;
    float accTime = 0;
    int timeSpan = 0;  // seconds left
    TimePoint dueMoment;
};

}  // namespace chainfall
