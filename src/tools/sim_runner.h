#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/sim_script.h"

namespace chainfall::platform {
class LocalAdsService;
class LocalPurchaseService;
class Preferences;
class Runtime;
class SettableClock;
class FakeUrlOpener;
class HttpClient;
class ParsedFiles;
class WavRecorder;
}  // namespace chainfall::platform

namespace chainfall {

class SimRecorder;

struct SimOptions {
    std::string level;  // a level number, or a path to a level file
    std::string start;  // "Home", "SelectMap" or "Level": launch into that scene instead
    uint32_t seed = 1;
    std::optional<int> stock;
    std::optional<int> coins;
    std::optional<int> lives;
    // Saved integers written before the launch, such as the progress ("next_level" 57).
    std::vector<std::pair<std::string, int>> prefs;
    std::string clock = "2027-01-04T12:00:00Z";  // the wall clock at launch, UTC
    bool adsReady = true;                        // false: no ad is ever ready
    std::optional<std::filesystem::path> dataDir;
    std::filesystem::path assetsRoot;
    // Shared by runs that read the same content many times.
    std::shared_ptr<platform::ParsedFiles> parsedFiles;
    std::optional<std::filesystem::path> audioOut;  // a WAV file of everything the mixer played
    std::string promoUrl;   // the promotion document's address; empty: the configuration's
    bool graphics = false;  // paint the art before the level starts (a script that takes shots)
    // False: sound and music off and cosmetic effects skipped, for a player nobody watches (the bot).
    bool presentation = true;
};

// Exit statuses of `chainfall sim`.
enum SimStatus : int { SimOk = 0, SimBadInput = 2, SimNoSettle = 3 };

// Plays the game headless from a script: one level, or a launch into a scene and the flows from
// there, through the real touch path, and prints dumps.
class SimRunner {
public:
    explicit SimRunner(SimOptions options);
    ~SimRunner();

    int Run(std::istream& script, std::ostream& out, std::ostream& err);

    // The pieces tests and benchmarks drive directly.
    // Answers of the promotion panel's requests land this many frames after they were asked for.
    static constexpr int HttpAnswerFrames = 15;
    // Launches (into the level, or the --start scene) and plays until the script may begin.
    bool Start(std::ostream& err);
    bool Execute(const SimCommand& command, std::ostream& out, std::ostream& err, int& status);
    bool Settle(float maxSeconds = 120);
    bool IsQuiet();
    platform::Runtime& Runtime() { return *runtime; }
    SimRecorder& Recorder() { return *recorder; }

    static constexpr float FrameSeconds = 1.f / 60;
    static constexpr float AdSeconds = 1;             // a rewarded video's length under sim
    static constexpr float MaxLaunchSeconds = 60;     // of game time, for a scene to open
    static constexpr float MaxButtonWaitSeconds = 5;  // for a button to stand still, uncovered

private:
    using TimePoint = std::chrono::system_clock::time_point;

    int RunScript(const SimScript& script, std::ostream& out, std::ostream& err);
    bool StartAudioRecording(std::ostream& err);
    bool FinishAudioRecording(std::ostream& err);
    bool LoadLevelRecord(std::ostream& err);
    bool StartLevel(std::ostream& err);
    void MakeRuntime(TimePoint wallClock);
    void MakeServices();
    void MakeHttpClient();
    void ApplyStartingValues();
    void SetUpGameRun();
    // Opens `scene` as a launch does and plays until it is shown and takes input.
    bool Launch(const std::string& scene, std::ostream& err);
    bool Relaunch(float closedSeconds, std::ostream& err);
    bool UiSteady();
    bool WaitForSteadyUi(float maxSeconds);
    bool TapButton(const SimCommand& command, std::ostream& err);
    bool FailButton(const SimCommand& command, const std::string& problem, std::ostream& err);
    bool Scroll(const SimCommand& command, std::ostream& err);
    bool ExecuteGameCommand(const SimCommand& command, std::ostream& err, int& status);
    void BoardSize(int& w, int& h);
    void Touch(int x, int y, bool down);
    void Release();
    void Frame();
    bool LevelEnded();  // won, lost, stuck or awarding
    void Wait(float seconds);
    bool TapPowerup(const SimCommand& c, std::ostream& err);

    SimOptions options;
    int levelNumber = 0;
    int width = 0, height = 0;  // of the --level record
    // What outlives a relaunch: the in-memory store, the services the engine is handed (made
    // afresh at each launch) and the trace.
    std::unique_ptr<platform::Preferences> memoryStore;
    std::unique_ptr<platform::LocalAdsService> ads;
    std::unique_ptr<platform::LocalPurchaseService> store;
    std::unique_ptr<platform::FakeUrlOpener> urls;  // pages are recorded, never opened
    std::unique_ptr<platform::HttpClient> http;     // made afresh at each launch
    std::unique_ptr<SimRecorder> recorder;
    std::unique_ptr<platform::WavRecorder> audioRecorder;
    std::unique_ptr<platform::Runtime> runtime;
    platform::SettableClock* clock = nullptr;  // the runtime's wall clock
};

}  // namespace chainfall
