#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "tools/sim_script.h"

namespace chainfall::platform {
class Runtime;
}

namespace chainfall {

class SimRecorder;

struct SimOptions {
    std::string level;  // a level number, or a path to a level file
    uint32_t seed = 1;
    std::optional<int> stock;
    std::optional<int> coins;
    std::optional<std::filesystem::path> dataDir;
    std::filesystem::path assetsRoot;
    bool graphics = false;  // paint the art before the level starts (a script that takes shots)
};

// Exit statuses of `chainfall sim`.
enum SimStatus : int { SimOk = 0, SimBadInput = 2, SimNoSettle = 3 };

// Plays one level headless from a script, through the real touch path, and prints dumps.
class SimRunner {
public:
    explicit SimRunner(SimOptions options);
    ~SimRunner();

    int Run(std::istream& script, std::ostream& out, std::ostream& err);

    // The pieces tests and benchmarks drive directly.
    bool Start(std::ostream& err);  // loads the level and plays until the script may begin
    bool Execute(const SimCommand& command, std::ostream& out, std::ostream& err, int& status);
    bool Settle(float maxSeconds = 120);
    bool IsQuiet();
    platform::Runtime& Runtime() { return *runtime; }
    SimRecorder& Recorder() { return *recorder; }

private:
    bool LoadLevelRecord(std::ostream& err);
    void MakeRuntime();
    void Touch(int x, int y, bool down);
    void Release();
    void Frame();
    bool LevelEnded();  // won, lost, stuck or awarding
    void Wait(float seconds);
    bool TapPowerup(const std::string& name, std::ostream& err);

    SimOptions options;
    int levelNumber = 0;
    int width = 0, height = 0;
    std::unique_ptr<platform::Runtime> runtime;
    std::unique_ptr<SimRecorder> recorder;
};

}  // namespace chainfall
