/*
 * Checks that a back press, once consumed, reads as not pressed for the rest of its frame and does
 * not swallow a later press.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"

namespace chainfall::platform {
namespace {

TEST(BackKey, WhoeverActsOnItTakesItForTheRestOfTheFrame) {
    Input input;
    input.PressBack();
    input.BeginFrame();
    ASSERT_TRUE(input.BackPressed());
    input.ConsumeBack();
    EXPECT_FALSE(input.BackPressed());
    input.PressBack();
    input.BeginFrame();
    EXPECT_TRUE(input.BackPressed()) << "the next press comes through";
}

}  // namespace
}  // namespace chainfall::platform
