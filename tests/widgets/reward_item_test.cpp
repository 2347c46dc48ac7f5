/*
 * Checks that a reward item takes its picture and writes the prefix before the amount, so "x" and
 * 3 read "x3".
 */
#include "widgets/reward_item.h"

#include <gtest/gtest.h>

#include "platform/render/sprite.h"
#include "platform/ui/graphics.h"
#include "screens/screens_test_support.h"

namespace chainfall::screens_test {
namespace {

class RewardItemTest : public RuntimeTest {};

TEST_F(RewardItemTest, ShowsThePictureAndThePrefixedAmount) {
    PowerupBoosterItem& item = PowerupBoosterItem::Build(runtime.CurrentScene().CreateObject("Reward"), 200);
    // The item keeps the pointer, not a copy, so the sprite has to outlive its use there.
    const platform::Sprite picture{};
    item.ParseItem(&picture, 3, "x");
    EXPECT_EQ(item.imgItem->sprite, &picture);
    EXPECT_EQ(item.txtValue->Value, "x3");
    item.ParseItem(nullptr, 120, "");
    EXPECT_EQ(item.txtValue->Value, "120");
}

}  // namespace
}  // namespace chainfall::screens_test
