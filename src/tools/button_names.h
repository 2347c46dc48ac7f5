#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace chainfall {

// The name `chainfall sim` gives a button whose object is named after its handler: a leading
// "_", "OnClick", "On" or "Click" and a trailing "ButtonPressed", "Button" or "Pressed" are
// dropped, and the words are written in lower case with hyphens: "OnPlayButtonPressed" is
// "play", "OnClickDoubleCoinAndNext" "double-coin-and-next", "OnAdd5MovesAndPlay"
// "add-5-moves-and-play". None for a name that is not a handler's: not an identifier, or a
// plain noun such as "OkButton" (no handler prefix, ending in "Button").
std::optional<std::string> ButtonNameFromHandler(std::string_view handler);

// "BuyCoinsWidget" -> "buy-coins": the words of an object name, lower case with hyphens,
// without a trailing `suffix`.
std::string HyphenatedWords(std::string_view name, std::string_view suffix = {});

}  // namespace chainfall
