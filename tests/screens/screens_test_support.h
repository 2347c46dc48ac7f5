#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/sound_manager.h"
#include "board/game_trace.h"
#include "platform/runtime/backend.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/services/log.h"
#include "popups/game_manager.h"
#include "popups/popup.h"
#include "progress/join_game_helper.h"
#include "screens/loading_manager.h"

namespace chainfall::screens_test {

// Records the dialogs shown and the sounds played while it lives.
class TraceRecorder final : public GameTraceListener {
public:
    TraceRecorder() { GameTrace::SetListener(this); }
    ~TraceRecorder() override { GameTrace::SetListener(nullptr); }
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    void OnPopup(std::string_view path) override { popups.emplace_back(path); }
    void OnSound(std::string_view name) override { sounds.emplace_back(name); }
    int PopupCount(std::string_view path) const {
        return int(std::count(popups.begin(), popups.end(), path));
    }
    bool Played(std::string_view name) const { return std::count(sounds.begin(), sounds.end(), name) > 0; }

    std::vector<std::string> popups;
    std::vector<std::string> sounds;
};

// Keeps the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        previous = platform::Log::SetSink(
            [this](platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { platform::Log::SetSink(std::move(previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view text) const {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> lines;

private:
    platform::Log::Sink previous;
};

// A headless runtime with nothing of the game yet, and the program-wide state of a run cleared.
class RuntimeTest : public ::testing::Test {
protected:
    RuntimeTest() : runtime(std::make_unique<platform::HeadlessBackend>(), {}) {
        JoinGameHelper::level = 0;
        JoinGameHelper::levelAddMoves = 0;
        JoinGameHelper::onAddMoves = false;
        JoinGameHelper::onContinue = false;
    }

    void Run(float seconds) { runtime.RunSeconds(seconds); }
    // The managers that survive scene changes, as the game sets them up.
    void AddManagers() {
        runtime.PersistentScene().CreateObject("GameManager").AddComponent<GameManager>();
        runtime.PersistentScene().CreateObject("LoadingManager").AddComponent<LoadingManager>();
        runtime.PersistentScene().CreateObject("SoundManager").AddComponent<SoundManager>();
    }

    platform::Runtime runtime;
};

// A popup template with nothing but the shared frame.
inline void BuildPlainPopup(platform::GameObject& root) {
    auto& popup = root.AddComponent<Popup>();
    Popup::BuildFrame(root, popup, {600, 400});
}

}  // namespace chainfall::screens_test
