/*
 * Plays a script of commands on a headless game and writes its dumps to one stream and its
 * failures to another. Run parses the script, Start builds the runtime and opens a level or a
 * screen, and RunScript hands the commands one by one to Execute, which passes on those it does
 * not handle itself. Touches and waits advance the game through Frame, one fixed step at a time.
 * The runner owns the services and the runtime's engine holds plain pointers to them, so a runtime
 * must be gone before its services are replaced or destroyed.
 */
#include "tools/sim_runner.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <iterator>

#include "art/game_graphics.h"
#include "board/board_data.h"
#include "board/file_utils.h"
#include "board/level_session.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/json_document.h"
#include "platform/audio/wav_recorder.h"
#include "platform/net/curl_http_client.h"
#include "platform/net/paced_http_client.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/sqlite_preferences.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/camera.h"
#include "platform/services/fake_url_opener.h"
#include "platform/services/local_ads_service.h"
#include "platform/services/local_purchase_service.h"
#include "platform/services/log.h"
#include "popups/game_manager.h"
#include "progress/game_config_source.h"
#include "progress/join_game_helper.h"
#include "progress/lives_system.h"
#include "progress/utc_time_text.h"
#include "screens/game_screen.h"
#include "screens/game_setup.h"
#include "screens/promo_settings.h"
#include "systems/level_creation_system.h"
#include "systems/turn_settled.h"
#include "tools/level_files.h"
#include "tools/local_services_card.h"
#include "tools/preferences_view.h"
#include "tools/screenshot.h"
#include "tools/sim_recorder.h"
#include "tools/sim_state.h"

namespace chainfall {
namespace {

constexpr float kFrame = SimRunner::FrameSeconds;
constexpr float kMaxStartSeconds = SimRunner::MaxLaunchSeconds;
constexpr int kUnnumberedLevel = 9999;  // a level file whose name is not a number plays as this
const platform::Vec2 kScreen{1080, 1920};

bool IsNumber(const std::string& text) {
    return LevelFiles::IsNumber(text);
}

}  // namespace

SimRunner::SimRunner(SimOptions options) : options(std::move(options)) {}

// The runtime goes first: the services, the store and the audio recording must outlive what it
// holds.
SimRunner::~SimRunner() {
    runtime.reset();
    // Until here the recorder is still the trace listener, so it hears anything raised while the
    // runtime comes down. Its destructor then puts the earlier listener back.
    recorder.reset();
}

// Serves both the first start and a relaunch. Without a data folder the memory store must already
// exist, and because the runtime gets just a view of it, the saved values survive into the next
// runtime.
void SimRunner::MakeRuntime(TimePoint wallClock) {
    platform::RuntimeServices services;
    services.assets = std::make_unique<platform::AssetLoader>(options.assetsRoot, options.parsedFiles);
    if (options.dataDir)
        services.prefs = std::make_unique<platform::SqlitePreferences>(
            platform::SqlitePreferences::DefaultPath(options.dataDir));
    else
        services.prefs = std::make_unique<PreferencesView>(*memoryStore);
    auto settable = std::make_unique<platform::SettableClock>(wallClock);
    // The pointer is taken before ownership moves into the services, and is good only as long as
    // the runtime that receives them. Relaunch therefore reads the time before it resets the
    // runtime.
    clock = settable.get();
    services.clock = std::move(settable);
    services.seed = options.seed;
    auto backend = std::make_unique<platform::HeadlessBackend>(kScreen, kFrame);
    // Null when no recording was asked for. The recorder belongs to the runner, so a relaunched
    // game goes on writing to the same one.
    backend->RecordAudioTo(audioRecorder.get());
    runtime = std::make_unique<platform::Runtime>(std::move(backend), std::move(services));
    runtime->GetEngine().presentation = options.presentation;
    // Needs the new runtime in place, because it writes the service pointers into its engine.
    MakeServices();
    // Each launch is a fresh program: what one run carries from screen to screen starts anew.
    JoinGameHelper::level = JoinGameHelper::levelAddMoves = JoinGameHelper::map = 0;
    JoinGameHelper::onAddMoves = JoinGameHelper::onContinue = false;
    // Kept over a relaunch, so the events since the last dump are not lost with the old runtime.
    if (!recorder) recorder = std::make_unique<SimRecorder>();
}

// The outcomes set for the next ad and purchase carry over a relaunch.
void SimRunner::MakeServices() {
    // Read before the old services are replaced below. On the first launch there are none, and the
    // next ad is watched and the next purchase succeeds.
    const platform::AdOutcome nextAd = ads ? ads->NextOutcome : platform::AdOutcome::Watched;
    const platform::PurchaseOutcome nextPurchase = store ? store->NextOutcome : platform::PurchaseOutcome::Ok;
    ads = std::make_unique<platform::LocalAdsService>(AdSeconds);
    ads->Available = options.adsReady;
    ads->NextOutcome = nextAd;
    store = std::make_unique<platform::LocalPurchaseService>();
    store->NextOutcome = nextPurchase;
    // Made once and kept, unlike the ads and the store, so the record of opened links that a dump
    // reads spans relaunches.
    if (!urls) urls = std::make_unique<platform::FakeUrlOpener>();
    MakeHttpClient();
    runtime->GetEngine().ads = ads.get();
    runtime->GetEngine().purchases = store.get();
    runtime->GetEngine().urls = urls.get();
}

// Only for a run with a promotion document: the bot's thousands of runs start no worker.
void SimRunner::MakeHttpClient() {
    // Installed before CurrentUrl is asked, as the answer decides whether a client is made. With
    // an empty address the engine's pointer is set to null.
    PromoSettings::Install(*runtime, options.promoUrl);
    http.reset();
    if (!PromoSettings::CurrentUrl().empty())
        http = std::make_unique<platform::PacedHttpClient>(std::make_unique<platform::CurlHttpClient>(),
                                                           HttpAnswerFrames);
    runtime->GetEngine().http = http.get();
}

// Runs once for each runtime, after MakeServices, because the card is given the ads and store that
// were made for that runtime.
void SimRunner::SetUpGameRun() {
    if (options.graphics) GameGraphics::Install(*runtime);
    SetUpGame(*runtime);
    LocalServicesCard::Install(runtime->PersistentScene().CreateObject("LocalServices"), ads.get(),
                               store.get());
}

// Finds the record for the level option, either by number among the assets or by path to a file.
// On success levelNumber, width and height are set; on failure the reason is printed and the board
// size stays as it was.
bool SimRunner::LoadLevelRecord(std::ostream& err) {
    std::string error;
    std::shared_ptr<LevelData> record;
    if (std::string problem = LevelFiles(runtime->Assets().Root()).ProblemWith(options.level);
        !problem.empty()) {
        err << "chainfall sim: " << problem << "\n";
        return false;
    }
    if (IsNumber(options.level)) {
        levelNumber = std::stoi(options.level);
        record = runtime->Assets().Load<LevelData>("Levels/" + std::to_string(levelNumber), &error);
        // A record that loads but cannot be played is dropped, so it takes the same way out as one
        // that failed to load.
        if (record && !FileUtils::PlayProblem(*record).empty()) {
            error = "Levels/" + std::to_string(levelNumber) + ": " + FileUtils::PlayProblem(*record);
            record = nullptr;
        }
    } else {
        const std::filesystem::path file(options.level);
        record = FileUtils::LoadLevelFile(file, &error);
        if (record) {
            // The game finds levels by number: the file's record stands in for that number. A name
            // no level has (0, 00000000) would play as level 1, so it plays unnumbered.
            const std::string stem = file.stem().string();
            // For example, "12.json" plays as 12 and "007.json" as 7, while "0.json" and
            // "intro.json" play as 9999.
            levelNumber = IsNumber(stem) && std::stoi(stem) >= 1 ? std::stoi(stem) : kUnnumberedLevel;
            // Read a second time as text, because the assets are given a parsed document under the
            // level's path, not the record built above.
            std::ifstream in(file, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            runtime->Assets().Provide("Levels/" + std::to_string(levelNumber),
                                      platform::ParseDocument(text, file.string()));
        }
    }
    if (!record) {
        err << "chainfall sim: " << error << "\n";
        return false;
    }
    // Kept for checking the script's cells, and for BoardSize while no board is being played.
    width = record->Width;
    height = record->Height;
    return true;
}

// The order matters. The memory store comes before the runtime, which takes a reference to it; the
// level comes after, as it is read through the runtime's assets; and the starting values are saved
// before the game is set up, so they are there when its first objects are built.
bool SimRunner::Start(std::ostream& err) {
    const std::optional<TimePoint> wallClock = ParseUtc(options.clock);
    if (!wallClock) {
        err << "chainfall sim: --clock " << options.clock << " is not a UTC time like 2027-01-04T12:00:00Z\n";
        return false;
    }
    if (!StartAudioRecording(err)) return false;
    memoryStore = std::make_unique<platform::MemoryPreferences>();
    MakeRuntime(*wallClock);
    if (options.start.empty() && !LoadLevelRecord(err)) return false;
    ApplyStartingValues();
    SetUpGameRun();
    return options.start.empty() ? StartLevel(err) : Launch(options.start, err);
}

// Called from Start but not on a relaunch, which would otherwise overwrite what was earned or
// spent in play. An option that was not given leaves its saved value alone.
void SimRunner::ApplyStartingValues() {
    platform::Preferences& prefs = runtime->Prefs();
    if (options.stock)
        for (PowerupType p :
             {PowerupType::Crusher, PowerupType::Bomb, PowerupType::Swap, PowerupType::ColorBomb})
            prefs.SetInt(PrefKeys::NumBoosters(int(p)), *options.stock);
    if (options.coins) prefs.SetInt(PrefKeys::NumCoins, *options.coins);
    if (options.lives) LivesSystem::SetLives(AuthoredGameConfiguration(), *options.lives);
    // A run without presentation is saved as muted, for both sounds and music.
    if (!options.presentation) {
        prefs.SetInt(PrefKeys::SoundEnabled, 0);
        prefs.SetInt(PrefKeys::MusicEnabled, 0);
    }
    // Written last, so a value given by key wins over the ones above: a run without presentation
    // can still have its sound switched on this way.
    for (const auto& [key, value] : options.prefs) prefs.SetInt(key, value);
}

// Opens the level through the game's own scene change, then steps frames until the board takes
// input. Running out of time is a failure, and the message tells whether the level's screen ever
// appeared.
bool SimRunner::StartLevel(std::ostream& err) {
    JoinGameHelper::StartLevel(levelNumber);
    // StartLevel clamps to the map's range; a level file numbered past it must still play as itself.
    JoinGameHelper::level = levelNumber;
    GameManager::Instance()->OnLoadScene("Game");
    bool sawScreen = false;
    for (float t = 0; t < kMaxStartSeconds; t += kFrame) {
        Frame();
        GameScreen* screen = GameScreen::Current();
        // Remembered over the frames, because the screen may be gone again by the time the wait
        // runs out.
        sawScreen = sawScreen || screen;
        if (!screen) continue;
        const LevelSession* session = screen->Session();
        // A level that is already over counts as started, since its board may never open for
        // input. Otherwise a session must exist, with no dialog open and input unlocked.
        if (LevelEnded() || (session && !session->Turn.DialogOpen && !session->Turn.InputLocked)) return true;
    }
    err << "chainfall sim: level " << levelNumber << " did not open board input within " << kMaxStartSeconds
        << " s of game time" << (sawScreen ? "" : " (the in-level screen never started)") << "\n";
    return false;
}

void SimRunner::Frame() {
    runtime->Step();
}

bool SimRunner::LevelEnded() {
    // Compared as text, not by address. Any state other than "playing" counts as ended.
    return std::string_view(SimLevelState(*runtime)) != "playing";
}

void SimRunner::Wait(float seconds) {
    // Rounded to the nearest whole frame: a time worth 2.4 frames plays 2, one worth 2.6 plays 3,
    // and one under half a frame plays none. This also keeps a small float error from costing a
    // frame.
    for (int frames = int(seconds / kFrame + 0.5f); frames > 0; --frames) Frame();
}

// Puts the finger on a board cell, or moves it there when `down` is false, and plays one frame.
// The caller must have checked the cell, as Execute does. Without a board or a camera the point
// stays at (0, 0).
void SimRunner::Touch(int x, int y, bool down) {
    const LevelSession* session = LevelSession::Of(runtime->GetWorld());
    const BoardCells* board = session ? &session->Board : nullptr;
    // The camera that shows the board is preferred, and the main camera is used when the screen
    // has none.
    platform::Camera* camera = GameScreen::Current() ? GameScreen::Current()->boardCamera : nullptr;
    if (!camera) camera = platform::Camera::Main();
    platform::Vec2 point{0, 0};
    // Cells are stored row by row: on a board 7 wide, x 2 and y 3 give 2 + 3 * 7 = 23.
    const int index = board ? x + y * board->Width : 0;
    if (board && camera && index < int(board->TilePositions.size()))
        point = camera->WorldToScreen(board->TilePositions[index]);
    platform::Input& input = runtime->GetInput();
    if (down)
        input.Press(point);
    else
        input.MoveTo(point);
    // Each touch gets a frame of its own, so the game can read this position before the next one
    // replaces it.
    Frame();
}

void SimRunner::Release() {
    runtime->GetInput().Release();
    Frame();
}

// Quiet needs a settled turn and also unlocked input. The lock is ignored once the level has ended
// or when there is no board, as waiting for it then could go on until the limit.
bool SimRunner::IsQuiet() {
    if (!IsTurnSettled(runtime->GetWorld())) return false;
    const LevelSession* session = LevelSession::Of(runtime->GetWorld());
    return LevelEnded() || !session || !session->Turn.InputLocked;
}

// Checks before it steps, so a board that is already quiet costs no game time. The last check
// covers the final frame played.
bool SimRunner::Settle(float maxSeconds) {
    for (float t = 0; t <= maxSeconds; t += kFrame) {
        if (IsQuiet()) return true;
        Frame();
    }
    return IsQuiet();
}

// The powerup bar's buttons carry the tools' names: a powerup is a tap on its button.
bool SimRunner::TapPowerup(const SimCommand& c, std::ostream& err) {
    SimCommand tap = c;
    // The copy keeps the line number and the name, so a failed tap is reported against the
    // script's own line.
    tap.kind = SimCommand::Kind::Button;
    return TapButton(tap, err);
}

// False ends the run, with the reason printed and status set. On success status is left as it was.
bool SimRunner::Execute(const SimCommand& c, std::ostream& out, std::ostream& err, int& status) {
    using K = SimCommand::Kind;
    // Callers other than Run hand commands over one by one, unchecked. The check must not
    // allocate: the turn benchmark counts every allocation of a turn.
    int w = 0, h = 0;
    BoardSize(w, h);
    const auto inside = [w, h](std::pair<int, int> cell) {
        return cell.first >= 0 && cell.second >= 0 && cell.first < w && cell.second < h;
    };
    // A command without cells passes, as all_of is true for an empty list, so commands such as a
    // wait need no board.
    if (!std::all_of(c.cells.begin(), c.cells.end(), inside)) {
        // ValidateCells runs again just to word the message. Its result is read without a check,
        // so it must refuse whatever `inside` refuses; keep the two in step.
        err << "chainfall sim: " << SimScript{{c}}.ValidateCells(w, h)->message << "\n";
        status = SimBadInput;
        return false;
    }
    switch (c.kind) {
        case K::Press:
            Touch(c.cells[0].first, c.cells[0].second, true);
            break;
        case K::Drag:
            Touch(c.cells[0].first, c.cells[0].second, false);
            break;
        case K::Release:
            Release();
            break;
        case K::Swipe:
            // A swipe over three cells takes four frames: the press, two moves and the release.
            Touch(c.cells[0].first, c.cells[0].second, true);
            for (size_t i = 1; i < c.cells.size(); ++i) Touch(c.cells[i].first, c.cells[i].second, false);
            Release();
            break;
        case K::Tap:
            Touch(c.cells[0].first, c.cells[0].second, true);
            Release();
            break;
        case K::Wait:
            Wait(c.seconds);
            break;
        case K::Settle:
            if (!Settle()) {
                err << "chainfall sim: line " << c.line
                    << ": the board did not settle within 120 s of game time\n";
                status = SimNoSettle;
                return false;
            }
            break;
        case K::Powerup:
            if (!TapPowerup(c, err)) {
                status = SimBadInput;
                return false;
            }
            break;
        case K::Dump:
            out << SimState(*runtime, *recorder, urls->Opened).dump() << "\n";
            // Emptied after each dump, so the next one counts from here. The opened links are not
            // cleared.
            recorder->Clear();
            break;
        case K::Shot: {
            std::string error;
            GameGraphics::Install(*runtime).DrawOnlyOffscreen();  // the screen's size never changes here
            if (!WriteScreenshot(*runtime, c.argument, &error)) {
                err << "chainfall sim: line " << c.line << ": " << error << "\n";
                status = SimBadInput;
                return false;
            }
            break;
        }
        default:
            // The commands around a level are carried out there, and it sets status itself when
            // one fails.
            return ExecuteGameCommand(c, err, status);
    }
    return true;
}

// The board being played, else the --level record's.
void SimRunner::BoardSize(int& w, int& h) {
    const LevelSession* session = LevelSession::Of(runtime->GetWorld());
    w = session ? session->Board.Width : width;
    h = session ? session->Board.Height : height;
}

// The whole script is parsed before the game starts, so a script with an error plays nothing. It
// also has to be known by then whether a picture will be taken, because the art is installed
// during the start.
int SimRunner::Run(std::istream& scriptIn, std::ostream& out, std::ostream& err) {
    SimScriptError parseError;
    auto script = SimScript::Parse(scriptIn, parseError);
    if (!script) {
        err << "chainfall sim: " << parseError.message << "\n";
        return SimBadInput;
    }
    // The level checker looks up the goals' pictures, which the art paints.
    options.graphics = options.graphics || options.start == "Editor" ||
                       std::any_of(script->commands.begin(), script->commands.end(),
                                   [](const SimCommand& c) { return c.kind == SimCommand::Kind::Shot; });
    if (!Start(err)) return SimBadInput;
    // A recording that cannot be finished changes the result only of a run that went well; a
    // script that failed keeps its own status.
    const int status = RunScript(*script, out, err);
    // A run that failed still leaves what it played.
    if (!FinishAudioRecording(err)) return status == SimOk ? SimBadInput : status;
    return status;
}

int SimRunner::RunScript(const SimScript& script, std::ostream& out, std::ostream& err) {
    // A launched run meets its boards later; their cells are checked as each command runs.
    std::optional<SimScriptError> outside;
    // For a level run, a bad cell at the end of the script is found here, before the first command
    // is played.
    if (options.start.empty()) outside = script.ValidateCells(width, height);
    if (outside) {
        err << "chainfall sim: " << outside->message << "\n";
        return SimBadInput;
    }
    int status = SimOk;
    for (const SimCommand& command : script.commands)
        if (!Execute(command, out, err, status)) return status;
    return SimOk;
}

// Opened before the launch, so a path that cannot be written stops the run before it starts.
bool SimRunner::StartAudioRecording(std::ostream& err) {
    // No recording asked for counts as success, here and in FinishAudioRecording, so callers need
    // not ask which kind of run it is.
    if (!options.audioOut) return true;
    std::string error;
    audioRecorder = platform::WavRecorder::Create(*options.audioOut, error);
    if (!audioRecorder) err << "chainfall sim: --audio-out: " << error << "\n";
    return audioRecorder != nullptr;
}

bool SimRunner::FinishAudioRecording(std::ostream& err) {
    std::string error;
    // Finish is called only when there is a recorder, and its failure is the one case that returns
    // false.
    if (!audioRecorder || audioRecorder->Finish(error)) return true;
    err << "chainfall sim: --audio-out: " << error << "\n";
    return false;
}

}  // namespace chainfall
