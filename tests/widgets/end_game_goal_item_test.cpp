/*
 * Creates the end-of-game goal item from its template for each mix of goal kind and result, and
 * checks which half is shown, picture or target number, and which mark. Tick and cross are both
 * checked each time, so an item showing both or neither fails.
 */
#include "widgets/end_game_goal_item.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/render/sprite.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "screens/screens_test_support.h"

namespace chainfall::screens_test {
namespace {

using EndGameGoalItemTest = RuntimeTest;

// A missing component counts as not shown. The whole parent chain must be active, so a mark inside
// a hidden half is not shown either.
bool Shown(const platform::Component* component) {
    return component && component->Object().ActiveInHierarchy();
}

TEST_F(EndGameGoalItemTest, ShowsThePictureOrTheTargetWithATickWhenMetAndACrossWhenNot) {
    const platform::Sprite picture{};
    struct Case {
        bool isScore;
        bool completed;
    };
    for (const Case& c : std::vector<Case>{{false, true}, {false, false}, {true, true}, {true, false}}) {
        platform::GameObject& object = EndGameGoalItem::Template().Instantiate(runtime.CurrentScene());
        auto& item = *object.GetComponent<EndGameGoalItem>();
        // The amount is passed in each case, but only a score goal shows it; a score goal has no
        // picture and passes null.
        item.Initialize({c.isScore ? nullptr : &picture, c.completed, c.isScore, 2500});
        EXPECT_EQ(item.tranSlot->ActiveSelf(), !c.isScore);
        EXPECT_EQ(item.tranScore->ActiveSelf(), c.isScore);
        if (c.isScore) {
            EXPECT_EQ(item.txtScore->Value, "2500");
            EXPECT_EQ(Shown(item.tickScoreImage), c.completed);
            EXPECT_EQ(Shown(item.crossScoreImage), !c.completed);
        } else {
            EXPECT_EQ(item.tileImage->sprite, &picture);
            EXPECT_EQ(Shown(item.tickImage), c.completed);
            EXPECT_EQ(Shown(item.crossImage), !c.completed);
        }
    }
}

}  // namespace
}  // namespace chainfall::screens_test
