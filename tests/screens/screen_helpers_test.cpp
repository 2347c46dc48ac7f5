/*
 * Tests small components used on screens by putting each on a fresh object in a headless runtime,
 * running some frames or seconds and reading the result. The fixture registers two scenes with the
 * same plain screen, so a test can leave one for the other. Properties are set after AddComponent
 * and before time passes.
 */
#include <gtest/gtest.h>

#include "platform/render/sprite.h"
#include "platform/scene/animator.h"
#include "platform/ui/graphics.h"
#include "screens/base_screen.h"
#include "screens/dont_destroy_common.h"
#include "screens/screen_layout.h"
#include "screens/screen_transition.h"
#include "screens/screens_test_support.h"
#include "screens/set_fps.h"
#include "widgets/animation_button.h"
#include "widgets/sprite_swapper.h"

namespace chainfall::screens_test {
namespace {

class ScreenHelpersTest : public RuntimeTest {
protected:
    // The managers go into the persistent scene before any scene is loaded. The step lets the load
    // of A happen before a test asks for the current scene.
    ScreenHelpersTest() {
        AddManagers();
        for (const char* name : {"A", "B"})
            runtime.RegisterScene(name,
                                  [](platform::Scene& scene) { ScreenLayout::Create<BaseScreen>(scene); });
        runtime.LoadScene("A");
        runtime.Step();
    }
};

TEST_F(ScreenHelpersTest, ATransitionChangesSceneAndAMarkedObjectSurvivesIt) {
    platform::GameObject& keeper = runtime.CurrentScene().CreateObject("keeper");
    keeper.AddComponent<DontDestroyCommon>();
    auto& transition = runtime.CurrentScene().CreateObject("button").AddComponent<ScreenTransition>();
    transition.Scene = "B";
    transition.PerformTransition();
    // The change of scene is not immediate, so the test gives it two seconds.
    Run(2);
    EXPECT_EQ(runtime.CurrentScene().Name(), "B");
    // Comparing addresses shows that the object itself moved to the persistent scene and was not
    // rebuilt there.
    EXPECT_EQ(runtime.PersistentScene().Find("keeper"), &keeper);
    EXPECT_FALSE(keeper.IsDestroyed());
}

TEST_F(ScreenHelpersTest, SetFpsSetsTheTargetFrameRateWhenItStarts) {
    auto& fps = runtime.CurrentScene().CreateObject("fps").AddComponent<SetFps>();
    fps.Fps = 30;
    // The component reads Fps when it starts, in this step, so the value set after adding it still
    // counts.
    runtime.Step();
    EXPECT_EQ(runtime.GetEngine().targetFrameRate, 30);
}

TEST_F(ScreenHelpersTest, AnAnimationButtonGivesWhilePressedAndSpringsBack) {
    platform::GameObject& object = runtime.CurrentScene().CreateObject("button");
    auto& button = object.AddComponent<AnimationButton>();
    button.OnPointerDown();
    // The scale is animated, so it is read only after the press has had time to finish.
    Run(0.2f);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale.x, AnimationButton::PressedScale);
    button.OnPointerUp();
    Run(0.2f);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale.x, 1);
    object.SetActive(false);
    EXPECT_FALSE(button.anim->Enabled()) << "the controller sleeps with the button";
}

TEST_F(ScreenHelpersTest, ASpriteSwapperShowsTheSpriteOfItsState) {
    platform::GameObject& object = runtime.CurrentScene().CreateObject("switch");
    auto& image = object.AddComponent<platform::Image>();
    // The swapper is never handed the image; it has to find the one on its own object.
    auto& swapper = object.AddComponent<SpriteSwapper>();
    // The swapper gets pointers to these locals, so they must live through the last check.
    platform::Sprite on{"on"}, off{"off"};
    swapper.enabledSprite = &on;
    swapper.disabledSprite = &off;
    swapper.SetEnabled(false);
    EXPECT_EQ(image.sprite, &off);
    swapper.SetEnabled(true);
    EXPECT_EQ(image.sprite, &on);
}

}  // namespace
}  // namespace chainfall::screens_test
