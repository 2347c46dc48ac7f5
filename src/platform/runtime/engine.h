#pragma once

#include "platform/scene/math.h"

namespace chainfall::platform {

class World;
class TweenManager;
class Random;
class AssetLoader;
class Preferences;
class Clock;
class PrefabRegistry;
class Input;
class SpriteProvider;
class Runtime;
class AdsService;
class PurchaseService;
class UrlOpener;
class HttpClient;

// The engine's services for the running program: what a game reaches as "the engine".
// The runtime fills it and makes it current; tests get a fresh one per runtime.
struct Engine {
    Runtime* runtime = nullptr;
    World* world = nullptr;
    TweenManager* tweens = nullptr;
    Random* random = nullptr;
    // Numbers for looks only (bursts, blinks, flights): a separate stream, so what is shown can be
    // skipped or changed without moving a single draw of the game.
    Random* cosmeticRandom = nullptr;
    // False when nothing is shown (the level bot): looks that cost work may be skipped.
    bool presentation = true;
    AssetLoader* assets = nullptr;
    Preferences* prefs = nullptr;
    Clock* clock = nullptr;
    PrefabRegistry* prefabs = nullptr;
    Input* input = nullptr;
    const SpriteProvider* sprites = nullptr;
    // Set by the host, which owns them; none: no ads, no store.
    AdsService* ads = nullptr;
    PurchaseService* purchases = nullptr;
    // Web pages the game opens (the store page); none: nothing is opened.
    UrlOpener* urls = nullptr;
    // Remote content (the promotion panel); none: nothing is fetched. Its answers are handed over
    // at the start of each frame.
    HttpClient* http = nullptr;
    Vec2 screenSize{1080, 1920};  // pixels of the render target
    float deltaTime = 1.f / 60;
    double time = 0;  // seconds of game time since start
    int targetFrameRate = 60;
    // Seconds after this frame at which the next one is wanted when nothing else happens: what
    // changes on its own at a known moment (a timer, the next step of a decoration, a running
    // animation: 0) asks, and the loop may sleep until then. Reset every frame.
    static constexpr double Never = 1e9;
    double wakeIn = Never;
    void WakeIn(double seconds);
    // A decoration's next step (also in wakeIn). At rest the loop waits for the step of the game
    // clock that follows it, so decorations started apart share one wake-up per step.
    double decorationWakeIn = Never;
    double otherWakeIn = Never;  // what is not a decoration: waited for exactly
    void WakeForDecorationIn(double seconds);
    void ResetWakeIn() { wakeIn = decorationWakeIn = otherWakeIn = Never; }
    // How long the loop may rest after this frame: wakeIn, with decoration steps held to the clock.
    double RestFor() const;

    // What loops forever (a pulse, a breath, a demonstration) is a decoration: it moves in steps
    // of this rate, eased, so a screen where only decorations move is drawn that often.
    static constexpr int DecorationRate = 15;
    // Time held at the decoration step it falls in, and the seconds to the next step.
    static double DecorationTime(double t);
    static double UntilNextDecorationStep(double t);
    bool keepScreenAwake = false;

    static Engine& Current();
    static void SetCurrent(Engine* engine);
};

}  // namespace chainfall::platform
