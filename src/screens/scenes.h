#pragma once

namespace chainfall::platform {
class Runtime;
}

namespace chainfall {

class BaseScreen;

// Registers the game's four scenes with the runtime: "Home", "SelectMap", "Level", "Game"; and
// the level checker, "Editor", which no screen leads to.
void RegisterScenes(platform::Runtime& runtime);

// What the screens outside a level share: the lives timer, the lives and the coins across the
// top, each with its buy button.
void AddLivesAndCoins(BaseScreen& screen);

// The free-coins button of the map screens, shown while a rewarded ad is ready.
void AddRewardedAdButton(BaseScreen& screen);

// True once for a back key pressed this frame that no dialog took; the caller acts on it.
bool TakeBackKey();

}  // namespace chainfall
