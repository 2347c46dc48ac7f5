/*
 * The lead byte's high bits give the sequence length, and each continuation byte adds six bits.
 */
#include "platform/render/utf8.h"

namespace chainfall::platform {

uint32_t Utf8Reader::Next() {
    auto byte = [this](size_t i) { return uint8_t(text[i]); };
    uint8_t lead = byte(position);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 0 || position + length > text.size()) {
        ++position;
        return Replacement;
    }
    // The mask drops the length marker: E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
    uint32_t codepoint = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        uint8_t continuation = byte(position + i);
        if ((continuation & 0xC0) != 0x80) {
            // Advances one byte, not the whole length, so a valid character after a broken lead is
            // still read.
            ++position;
            return Replacement;
        }
        codepoint = (codepoint << 6) | (continuation & 0x3F);
    }
    position += length;
    return codepoint;
}

}  // namespace chainfall::platform
