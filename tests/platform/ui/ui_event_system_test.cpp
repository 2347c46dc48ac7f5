/*
 * Checks how a touch finds its UI element and what happens to it from press to release: picking by
 * draw order, marking the touch as the UI's, clicks, handlers and failures inside callbacks.
 * Helpers build canvases, boxes and buttons, then queue an input and step a frame so that it is
 * processed. Picks can also be asked for directly, without any input. The press decides which
 * element a touch belongs to, and later moves and the release are judged against that element.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "services_test_support.h"

namespace chainfall::platform {
namespace {

// A half-size phone screen, so every touch also goes through the canvas scale.
struct UiScene {
    UiScene() : runtime(std::make_unique<HeadlessBackend>(Vec2{540, 960}), {}) {
        main = &AddCanvas("Canvas", 0);
    }

    // Returns the stretched screen and not the canvas root, so the canvas is one parent above what
    // callers receive.
    GameObject& AddCanvas(const char* name, int sortingOrder) {
        GameObject& root = runtime.CurrentScene().CreateObject(name);
        root.AddComponent<Canvas>().SortingOrder = sortingOrder;
        GameObject& screen = root.CreateChild("Screen");
        screen.AddComponent<RectTransform>().Stretch();
        return screen;
    }
    // An image of the given size centred at a canvas point (canvas 1080x1920, y up) when put on a
    // canvas's screen, else at an offset from its parent's centre.
    GameObject& AddBox(GameObject& parent, const char* name, Vec2 centre, Vec2 size = {200, 200}) {
        GameObject& object = parent.CreateChild(name);
        auto& rect = object.AddComponent<RectTransform>();
        // The check goes by the parent's name. Anchoring to the screen's bottom-left corner makes
        // the centre a canvas position; under other parents the default middle anchors make it an
        // offset from the parent's centre.
        if (parent.Name == "Screen") rect.AnchorMin = rect.AnchorMax = {0, 0};
        rect.SizeDelta = size;
        rect.SetAnchoredPosition(centre);
        object.AddComponent<Image>();
        return object;
    }
    Button& AddButton(GameObject& parent, const char* name, Vec2 centre, int& clicks) {
        // The button takes the default box of 200x200, so at kCentre it covers x 440 to 640 and y
        // 860 to 1060.
        Button& button = AddBox(parent, name, centre).AddComponent<Button>();
        button.AddListener([&clicks] { ++clicks; });
        return button;
    }
    // Holds for the 540x960 screen only: the canvas scale is 0.5 and y is flipped, so canvas (540,
    // 1400) is pixel (270, 260).
    static Vec2 ScreenPoint(Vec2 canvas) { return {canvas.x / 2, 960 - canvas.y / 2}; }
    GameObject* PickAt(Vec2 canvas) { return runtime.Ui().Pick(ScreenPoint(canvas), runtime.Scenes()); }

    void Press(Vec2 canvas) {
        runtime.GetInput().Press(ScreenPoint(canvas));
        runtime.Step();
    }
    void MoveTo(Vec2 canvas) {
        runtime.GetInput().MoveTo(ScreenPoint(canvas));
        runtime.Step();
    }
    void Release() {
        // A release carries no position of its own; it happens wherever the last press or move
        // left the pointer.
        runtime.GetInput().Release();
        runtime.Step();
    }
    void Tap(Vec2 canvas) {
        Press(canvas);
        Release();
    }

    Runtime runtime;
    GameObject* main = nullptr;
};

const Vec2 kCentre{540, 960};
// Lies outside the boxes these tests place, so a touch here hits no UI.
const Vec2 kEmpty{100, 100};

TEST(UiEventSystem, TheTopmostTouchableElementTakesTheTouch) {
    UiScene ui;
    GameObject& back = ui.AddBox(*ui.main, "Back", kCentre, {600, 600});
    GameObject& front = ui.AddBox(*ui.main, "Front", kCentre);
    GameObject& label = ui.AddBox(*ui.main, "Label", kCentre);
    label.GetComponent<Image>()->RaycastTarget = false;  // drawn on top, but lets touches through
    EXPECT_EQ(ui.PickAt(kCentre), &front) << "the later sibling is drawn over the earlier one";
    // At x 790 this is outside the front box, which ends at 640, but still inside the back one,
    // which ends at 840.
    EXPECT_EQ(ui.PickAt(kCentre + Vec2{250, 0}), &back);
    EXPECT_EQ(ui.PickAt(kEmpty), nullptr);

    GameObject& child = ui.AddBox(back, "BackChild", {0, 0}, {50, 50});
    // Now Back is drawn after Front and Label, and its child moves up with it: sibling order ranks
    // whole subtrees.
    back.SetAsLastSibling();
    EXPECT_EQ(ui.PickAt(kCentre), &child) << "a child is drawn over its parent";
    child.SetActive(false);
    EXPECT_EQ(ui.PickAt(kCentre), &back);

    // A canvas made earlier but sorted higher is on top of the main one, whatever the siblings say.
    GameObject& overlay = ui.AddBox(ui.AddCanvas("Overlay", 10), "Shade", kCentre);
    EXPECT_EQ(ui.PickAt(kCentre), &overlay);
    // The new order has to count in the very next pick, with no frame run in between.
    overlay.GetComponentInParent<Canvas>()->SortingOrder = -10;
    EXPECT_EQ(ui.PickAt(kCentre), &back);
}

TEST(UiEventSystem, ATouchOnUiIsMarkedSoTheBoardIgnoresIt) {
    UiScene ui;
    ui.AddBox(*ui.main, "Panel", kCentre);
    ui.Press(kCentre);
    EXPECT_TRUE(ui.runtime.GetInput().OverUi());
    ui.MoveTo(kEmpty);
    EXPECT_TRUE(ui.runtime.GetInput().OverUi()) << "the whole touch belongs to the UI";
    ui.Release();
    EXPECT_TRUE(ui.runtime.GetInput().OverUi()) << "its release too";
    // Only a new press decides afresh whom the touch belongs to; until then the mark stays as it
    // was.
    ui.Press(kEmpty);
    EXPECT_FALSE(ui.runtime.GetInput().OverUi()) << "a touch beside the UI goes to the board";
}

TEST(UiEventSystem, AButtonClicksOnlyWhenReleasedOverItAndInteractable) {
    struct Case {
        const char* name;
        // The first callback runs before the press and the second while the finger is down, so a
        // case can tell a state read at the press from one read at the release.
        std::function<void(UiScene&, Button&)> setUp;
        std::function<void(UiScene&, Button&)> whilePressed;
        Vec2 releaseAt;
        int clicks;
    };
    const auto none = [](UiScene&, Button&) {};
    const Case cases[] = {
        {"released over it", none, none, kCentre, 1},
        {"released elsewhere", none, none, kEmpty, 0},
        {"moved off and back", none, [](UiScene& ui, Button&) { ui.MoveTo(kEmpty); }, kCentre, 1},
        {"released over another button", none, none, {540, 1400}, 0},
        {"a second press began elsewhere", none, [](UiScene& ui, Button&) { ui.Press(kEmpty); }, kCentre, 0},
        {"not interactable", [](UiScene&, Button& b) { b.Interactable = false; }, none, kCentre, 0},
        {"group not interactable",
         [](UiScene&, Button& b) { b.Object().Parent()->AddComponent<CanvasGroup>().Interactable = false; },
         none, kCentre, 0},
        {"group closed while pressed",
         [](UiScene&, Button& b) { b.Object().Parent()->AddComponent<CanvasGroup>(); },
         [](UiScene&, Button& b) { b.Object().Parent()->GetComponent<CanvasGroup>()->Interactable = false; },
         kCentre, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene ui;
        GameObject& panel = ui.AddBox(*ui.main, "Panel", kCentre, {1000, 1400});
        int clicks = 0, otherClicks = 0;
        Button& button = ui.AddButton(panel, "Ok", {0, 0}, clicks);
        // 440 above the panel's centre is canvas y 1400, the point where one of the cases lets go.
        // Neither button may click there: this one was never pressed, and the pressed one is no
        // longer under the finger.
        ui.AddButton(panel, "Other", {0, 440}, otherClicks);
        c.setUp(ui, button);
        ui.Press(kCentre);
        EXPECT_TRUE(ui.runtime.GetInput().OverUi()) << "a disabled button still takes the touch";
        c.whilePressed(ui, button);
        // No frame is run here, so the move and the release arrive in the same frame and the
        // release has to use the new position.
        ui.runtime.GetInput().MoveTo(UiScene::ScreenPoint(c.releaseAt));
        ui.Release();
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(otherClicks, 0);
    }
}

TEST(UiEventSystem, AGroupThatDoesNotBlockRaycastsLetsTheTouchThrough) {
    UiScene ui;
    GameObject& back = ui.AddBox(*ui.main, "Back", kCentre, {600, 600});
    GameObject& fading = ui.AddBox(*ui.main, "FadingPopup", kCentre, {800, 800});
    int clicks = 0;
    ui.AddButton(fading, "Ok", {0, 0}, clicks);
    // The group sits on the popup but also covers the button inside it, so the whole subtree stops
    // taking touches.
    fading.AddComponent<CanvasGroup>().BlocksRaycasts = false;
    EXPECT_EQ(ui.PickAt(kCentre), &back);
    // y 1300 is inside the popup, which reaches up to 1360, but above the back panel, which ends
    // at 1260.
    EXPECT_EQ(ui.PickAt({540, 1300}), nullptr) << "outside the back panel nothing is hit";
    ui.Tap({540, 1300});
    EXPECT_FALSE(ui.runtime.GetInput().OverUi());
    ui.Tap(kCentre);
    EXPECT_EQ(clicks, 0);
}

TEST(UiEventSystem, AThrowingListenerIsLoggedAndTheOthersStillRun) {
    UiScene ui;
    int clicks = 0;
    Button& button = ui.AddButton(*ui.main, "Play", kCentre, clicks);
    button.AddListener([] { throw std::runtime_error("no level 7"); });
    // An int is not a std::exception, so catching only that type would let this one escape and
    // skip the listener after it.
    button.AddListener([] { throw 7; });
    button.AddListener([&clicks] { ++clicks; });
    // Made before the tap so that it collects what the two throwing listeners log.
    testing::LoggedErrors errors;
    ui.Tap(kCentre);
    EXPECT_EQ(clicks, 2);
    // Stops the test when the count is wrong, because the next lines index into the list.
    ASSERT_EQ(errors.Lines.size(), 2u);
    EXPECT_NE(errors.Lines[0].find("Play"), std::string::npos);
    EXPECT_NE(errors.Lines[0].find("no level 7"), std::string::npos);
    ui.Tap(kCentre);
    EXPECT_EQ(clicks, 4) << "the next touch works as usual";
}

TEST(UiEventSystem, AnObjectFreedWhileHeldIsForgotten) {
    struct Case {
        const char* name;
        // The lambdas spell out their reference return type; without it they would return a
        // GameObject by value instead of the object in the scene.
        std::function<GameObject&(GameObject& button)> victim;
    };
    const Case cases[] = {
        {"the button", [](GameObject& b) -> GameObject& { return b; }},
        {"its panel", [](GameObject& b) -> GameObject& { return *b.Parent(); }},
        {"the canvas", [](GameObject& b) -> GameObject& { return *b.Parent()->Parent()->Parent(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene ui;
        GameObject& panel = ui.AddBox(*ui.main, "Panel", kCentre, {800, 800});
        int clicks = 0;
        Button& button = ui.AddButton(panel, "Ok", {0, 0}, clicks);
        ui.Press(kCentre);
        GameObject::Destroy(c.victim(button.Object()));
        ui.MoveTo(kCentre + Vec2{5, 5});  // the frame frees it
        // The new button goes on a canvas of its own with order 1: the old one may be gone, and
        // where its panel survives the new button still lies on top of it.
        ui.AddButton(ui.AddCanvas("Next", 1), "Same place", kCentre, clicks);
        ui.Release();
        EXPECT_EQ(clicks, 0) << "neither the freed button nor the one now under the finger";
        // A fresh press belongs to the new button, so forgetting the freed one must not block
        // later touches.
        ui.Tap(kCentre);
        EXPECT_EQ(clicks, 1);
    }
}

class PressProbe : public Behaviour, public PointerHandler {
public:
    // In the initializer list the names in brackets are the parameters, not the members. The log
    // is kept by reference, so several probes can write to one list and the order of their calls
    // shows.
    PressProbe(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    void OnPointerDown() override { log.push_back(name + " down"); }
    void OnPointerUp() override { log.push_back(name + " up"); }

private:
    std::vector<std::string>& log;
    std::string name;
};

// Overrides only the press, so a tap on it throws once, and its release falls back to the
// handler's default.
class ThrowingHandler : public Behaviour, public PointerHandler {
public:
    void OnPointerDown() override { throw std::runtime_error("broken press"); }
};

TEST(UiEventSystem, TheNearestPointerHandlerGetsDownAndUp) {
    UiScene ui;
    std::vector<std::string> log;
    GameObject& card = ui.AddBox(*ui.main, "Card", kCentre, {800, 800});
    card.AddComponent<PressProbe>(log, "card");
    int clicks = 0;
    Button& button = ui.AddButton(card, "Buy", {0, 0}, clicks);
    button.Object().AddComponent<PressProbe>(log, "button");
    ui.AddBox(button.Object(), "Icon", {0, 0}, {50, 50});  // the touch lands on the icon

    ui.Press(kCentre);
    // The icon has no handler, so the search goes up through its parents and ends at the button;
    // the card further up hears nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"button down"}));
    ui.MoveTo(kEmpty);
    ui.Release();
    EXPECT_EQ(log, (std::vector<std::string>{"button down", "button up"})) << "the up follows the press";
    EXPECT_EQ(clicks, 0);

    log.clear();
    // x 840 is beyond the button's right edge at 640 but inside the card, which reaches 940.
    ui.Tap(kCentre + Vec2{300, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"card down", "card up"}));

    button.Object().AddComponent<ThrowingHandler>();
    testing::LoggedErrors errors;
    // The throw happens at the press, and the same touch must still end in a click at the release.
    ui.Tap(kCentre);
    EXPECT_EQ(errors.Lines.size(), 1u);
    EXPECT_EQ(clicks, 1) << "a failing handler does not cost the click";
}

}  // namespace
}  // namespace chainfall::platform
