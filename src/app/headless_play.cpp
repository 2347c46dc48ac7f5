// `chainfall play` without a window: the real level start, driven frame by frame.
#include <iomanip>
#include <memory>
#include <string>
#include <vector>

#include "app/play_command.h"
#include "board/file_utils.h"
#include "board/game_trace.h"
#include "board/level_session.h"
#include "platform/assets/asset_loader.h"
#include "platform/prefs/sqlite_preferences.h"
#include "platform/runtime/backend.h"
#include "platform/runtime/runtime.h"
#include "progress/join_game_helper.h"
#include "screens/game_screen.h"
#include "screens/game_setup.h"
#include "tools/level_files.h"

namespace chainfall {
namespace {

// Both limits count game time, added up frame by frame, not time on the clock.
constexpr float MaxStartSeconds = 30;  // the goals popup closes by itself well before this
constexpr float AfterStartSeconds = 3;

// Collects the dialogs shown while it is installed.
class PopupRecorder final : public GameTraceListener {
public:
    // There is one listener slot: the constructor takes it and the destructor empties it, so the
    // trace never keeps a pointer to a dead recorder. Copying is off because a copy's destructor
    // would empty the slot while the first recorder still needs it.
    PopupRecorder() { GameTrace::SetListener(this); }
    ~PopupRecorder() override { GameTrace::SetListener(nullptr); }
    PopupRecorder(const PopupRecorder&) = delete;
    PopupRecorder& operator=(const PopupRecorder&) = delete;

    // The view is copied into a string, so the list does not depend on the caller's text.
    void OnPopup(std::string_view path) override { paths.emplace_back(path); }
    std::vector<std::string> paths;
};

std::unique_ptr<platform::Runtime> MakeRuntime(const PlayOptions& options, const char* argv0) {
    platform::RuntimeServices services;
    services.assets = std::make_unique<platform::AssetLoader>(platform::AssetLoader::DefaultRoot(argv0));
    // The preferences are opened at the path derived from the data folder option, so this run
    // works on stored progress rather than on a copy in memory.
    services.prefs = std::make_unique<platform::SqlitePreferences>(
        platform::SqlitePreferences::DefaultPath(options.dataDir));
    services.seed = options.seed;
    return std::make_unique<platform::Runtime>(std::make_unique<platform::HeadlessBackend>(),
                                               std::move(services));
}

// Runs frames until the goals popup has gone and board input is open; the seconds it took, or
// a negative number when that did not happen in time.
float RunUntilPlayable(platform::Runtime& runtime) {
    const float frame = runtime.GetBackend().FrameTime();
    for (float t = 0; t < MaxStartSeconds; t += frame) {
        runtime.Step();
        const LevelSession* session = LevelSession::Of(runtime.GetWorld());
        // The frame just run counts too: a dialog found closed after the first step gives one
        // frame, not 0, and success is never negative.
        if (session && !session->Turn.DialogOpen) return t + frame;
    }
    return -1;
}

std::string BoardSummary(platform::Runtime& runtime) {
    const LevelSession* session = LevelSession::Of(runtime.GetWorld());
    // A width of 0 is a session whose board has not been filled, reported the same way as no
    // session.
    if (!session || session->Board.Width == 0) return "no board";
    const BoardCells& board = session->Board;
    std::string text = "board " + std::to_string(board.Width) + "x" + std::to_string(board.Height);
    text += ", " + std::to_string(session->MovesLeft) + " moves";
    // The lock is printed for the reader only; it does not change the exit status.
    text += session->Turn.InputLocked ? ", board input locked" : ", board input open";
    return text;
}

// {"a", "b"} gives "a, b", and an empty list gives "none" so the report line never ends in a
// blank.
std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text.empty() ? "none" : text;
}

}  // namespace

int RunHeadlessPlay(const PlayOptions& options, const char* argv0, std::ostream& out, std::ostream& err) {
    std::unique_ptr<platform::Runtime> runtime = MakeRuntime(options, argv0);
    // Checked before any scene is loaded, so an unknown level ends with status 2 at once. The
    // runtime already exists because the message needs its asset root.
    if (!FileUtils::FileExists("Levels/" + std::to_string(options.level))) {
        err << "chainfall play: " << LevelFiles(runtime->Assets().Root()).Missing(options.level) << "\n";
        return 2;
    }
    // Installed before the game is set up so that the first dialogs are caught too. Being declared
    // after the runtime, it is destroyed first and stops listening before the runtime goes.
    PopupRecorder popups;
    SetUpGame(*runtime);
    JoinGameHelper::StartLevel(options.level);
    runtime->LoadScene("Game");
    const float started = RunUntilPlayable(*runtime);
    // The extra time lets dialogs that follow the start be recorded, and the summary then
    // describes the board after it. It runs after a time out as well.
    runtime->RunSeconds(AfterStartSeconds);
    GameScreen* screen = GameScreen::Current();
    int status = 0;
    out << "level " << options.level << ": ";
    // Tested before the start time, which means nothing when no level was loaded.
    if (!screen || !screen->LevelLoaded()) {
        err << "chainfall play: the record of level " << options.level << " could not be loaded\n";
        out << "the level record could not be loaded";
        status = 2;
    } else if (started < 0) {
        out << "the goals popup did not close within " << MaxStartSeconds << " s";
        status = 1;
    } else {
        out << "playable after " << std::fixed << std::setprecision(1) << started << " s";
    }
    out << "; " << BoardSummary(*runtime) << "; popups shown: " << Joined(popups.paths) << "\n";
    return status;
}

}  // namespace chainfall
