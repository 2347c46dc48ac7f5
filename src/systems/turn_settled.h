#pragma once

namespace chainfall::platform {
class World;
}

namespace chainfall {

// Nothing of the turn is left: no gravity, refill or firing request, no tile tagged to fall or
// land, nothing falling or an end of settle due, no booster armed, firing or waiting, no knife
// waiting, no reshuffle announced or landing and no dialog asked for. The idle hint does not count.
bool IsTurnSettled(platform::World& world);

}  // namespace chainfall
