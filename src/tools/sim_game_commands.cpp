// The commands of `chainfall sim` around a level: buttons, the back key, the wall clock, the
// local services, relaunching and scrolling.
#include <sstream>

#include "platform/input/input.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/services/local_ads_service.h"
#include "platform/services/local_purchase_service.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "popups/game_manager.h"
#include "progress/join_game_helper.h"
#include "screens/loading_manager.h"
#include "tools/sim_buttons.h"
#include "tools/sim_runner.h"

namespace chainfall {
namespace {

constexpr float kFrame = SimRunner::FrameSeconds;
constexpr int kScrollSteps = 10;

platform::Button* Find(const std::vector<SimButton>& buttons, const std::string& name) {
    for (const SimButton& b : buttons)
        if (b.Name == name) return b.Button;
    return nullptr;
}

std::string Where(platform::Runtime& runtime) {
    const std::vector<std::string> dialogs = SimDialogs();
    if (!dialogs.empty()) return "the dialog " + dialogs.back();
    return "the " + runtime.CurrentScene().Name() + " screen";
}

std::string Listed(const std::vector<std::string>& names) {
    if (names.empty()) return "there are no buttons there";
    std::ostringstream list;
    list << "buttons there: ";
    for (size_t i = 0; i < names.size(); ++i) list << (i ? ", " : "") << names[i];
    return list.str();
}

// The scrolling view of the topmost dialog, else of the screen.
platform::ScrollRect* FindScrollView(platform::Runtime& runtime) {
    std::vector<platform::ScrollRect*> found;
    const GameManager* manager = GameManager::Existing();
    if (manager && !manager->OpenPopups().empty())
        manager->OpenPopups().back()->Object().GetComponentsInChildren(found);
    else
        for (const auto& root : runtime.CurrentScene().Roots())
            if (root->ActiveSelf()) root->GetComponentsInChildren(found);
    for (platform::ScrollRect* view : found)
        if (view->Enabled() && view->Object().ActiveInHierarchy()) return view;
    return nullptr;
}

}  // namespace

bool SimRunner::UiSteady() {
    const LoadingManager* cover = LoadingManager::Existing();
    return !runtime->Flow().InProgress() && !(cover && cover->IsCovering());
}

bool SimRunner::WaitForSteadyUi(float maxSeconds) {
    for (float t = 0; t < maxSeconds && !UiSteady(); t += kFrame) Frame();
    return UiSteady();
}

// A launch reaches the level map through Home's play, which picks the player's map.
bool SimRunner::Launch(const std::string& scene, std::ostream& err) {
    if (scene == "Level") {
        const int next = runtime->Prefs().GetInt(PrefKeys::NextLevel);
        JoinGameHelper::StartMap((next < 2 ? 0 : next - 1) / JoinGameHelper::LevelsPerMap);
    }
    GameManager::Instance()->OnLoadScene(scene);
    for (float t = 0; t < MaxLaunchSeconds; t += kFrame) {
        Frame();
        if (runtime->CurrentScene().Name() == scene && UiSteady()) return true;
    }
    err << "chainfall sim: the " << scene << " scene did not open within " << MaxLaunchSeconds
        << " s of game time\n";
    return false;
}

// Closed as the operating system closes it: nothing more runs. The saved data stays where it is.
bool SimRunner::Relaunch(float closedSeconds, std::ostream& err) {
    const TimePoint reopened = clock->Now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                                  std::chrono::duration<double>(closedSeconds));
    runtime.reset();
    MakeRuntime(reopened);
    SetUpGameRun();
    return Launch("Home", err);
}

bool SimRunner::FailButton(const SimCommand& c, const std::string& problem, std::ostream& err) {
    err << "chainfall sim: line " << c.line << ": " << problem << " on " << Where(*runtime) << "; "
        << Listed(SimButtonNames(SimButtons(*runtime))) << "\n";
    return false;
}

// A tap lands where the button is once it stands still (a dialog's show animation has ended) and
// nothing covers it (a closing dialog, the scene cover, a playing ad), like a player's finger.
bool SimRunner::TapButton(const SimCommand& c, std::ostream& err) {
    WaitForSteadyUi(MaxButtonWaitSeconds);
    std::optional<platform::Vec2> last;
    for (float t = 0; t <= MaxButtonWaitSeconds; t += kFrame) {
        const std::vector<SimButton> buttons = SimButtons(*runtime);
        platform::Button* button = Find(buttons, c.argument);
        if (!button) return FailButton(c, "there is no button \"" + c.argument + "\"", err);
        const std::optional<platform::Vec2> point = ButtonScreenPoint(*button);
        if (point && point == last && TouchReaches(*runtime, *button, *point)) {
            platform::Input& input = runtime->GetInput();
            input.Press(*point);
            Frame();
            input.Release();
            Frame();
            return true;
        }
        last = point;
        Frame();
    }
    return FailButton(c, "the button \"" + c.argument + "\" stays covered or moving", err);
}

// The finger goes down in the middle of the view and moves by DY over a few frames (positive:
// up, so the content moves up), rests long enough that the view does not glide on, and lifts.
bool SimRunner::Scroll(const SimCommand& c, std::ostream& err) {
    platform::ScrollRect* view = FindScrollView(*runtime);
    const auto* rect = view ? view->Object().GetComponent<platform::RectTransform>() : nullptr;
    const platform::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas) {
        err << "chainfall sim: line " << c.line << ": there is no scrolling view on " << Where(*runtime)
            << "\n";
        return false;
    }
    const platform::Vec2 start = canvas->CanvasToScreen(rect->CanvasCentre());
    const float pixels = c.seconds * canvas->ScaleFactor();
    platform::Input& input = runtime->GetInput();
    input.Press(start);
    Frame();
    for (int step = 1; step <= kScrollSteps; ++step) {
        input.MoveTo({start.x, start.y - pixels * float(step) / kScrollSteps});
        Frame();
    }
    for (float rest = 0; rest <= platform::ScrollRect::RestSeconds; rest += kFrame) Frame();
    input.Release();
    Frame();
    return true;
}

bool SimRunner::ExecuteGameCommand(const SimCommand& c, std::ostream& err, int& status) {
    using K = SimCommand::Kind;
    bool ok = true;
    switch (c.kind) {
        case K::Button:
            ok = TapButton(c, err);
            break;
        case K::Back:
            runtime->GetInput().PressBack();
            Frame();
            break;
        case K::Type:
            runtime->GetInput().TypeText(c.argument);
            Frame();
            break;
        case K::Clock:
            clock->Advance(c.seconds);
            Frame();
            break;
        case K::Ad:
            ads->NextOutcome = c.argument == "skipped"  ? platform::AdOutcome::Skipped
                               : c.argument == "failed" ? platform::AdOutcome::Failed
                                                        : platform::AdOutcome::Watched;
            break;
        case K::Purchase:
            store->NextOutcome = c.argument == "cancelled" ? platform::PurchaseOutcome::Cancelled
                                 : c.argument == "failed"  ? platform::PurchaseOutcome::Failed
                                                           : platform::PurchaseOutcome::Ok;
            break;
        case K::Relaunch:
            ok = Relaunch(c.seconds, err);
            break;
        case K::Scroll:
            ok = Scroll(c, err);
            break;
        default:
            break;
    }
    if (!ok) status = SimBadInput;
    return ok;
}

}  // namespace chainfall
