#pragma once

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/services/log.h"
#include "tools/sim_runner.h"

namespace chainfall::test {

// A whole-game run as `chainfall sim` makes it (scenes, dialogs, relaunches), from the shipped
// assets: its exit status, every dump parsed, and what it said on standard error.
struct Outcome {
    int status;
    std::vector<nlohmann::json> dumps;
    std::string err;
};

inline Outcome Play(SimOptions options, const std::string& script) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    options.assetsRoot = CHAINFALL_SOURCE_ASSETS;
    SimRunner runner(options);
    std::istringstream in(script);
    std::ostringstream out, err;
    Outcome outcome{runner.Run(in, out, err), {}, err.str()};
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) outcome.dumps.push_back(nlohmann::json::parse(line));
    return outcome;
}

}  // namespace chainfall::test
