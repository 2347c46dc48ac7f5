/*
 * A rectangle is appended to the right end of a shelf that fits it, or else opens a new shelf
 * below the last one, as tall as itself.
 */
#include "platform/render/shelf_packer.h"

namespace chainfall::platform {

std::optional<ShelfPacker::Spot> ShelfPacker::Insert(int rectWidth, int rectHeight) {
    if (rectWidth <= 0 || rectHeight <= 0 || rectWidth > width || rectHeight > height) return std::nullopt;
    // The lowest shelf that is tall enough wastes the least height.
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves) {
        bool fits = shelf.Height >= rectHeight && shelf.UsedWidth + rectWidth <= width;
        if (fits && (!best || shelf.Height < best->Height)) best = &shelf;
    }
    if (!best) {
        int top = shelves.empty() ? 0 : shelves.back().Y + shelves.back().Height + gap;
        if (top + rectHeight > height) return std::nullopt;
        shelves.push_back({top, rectHeight, 0});
        best = &shelves.back();
    }
    Spot spot{best->UsedWidth, best->Y};
    // The gap is charged after the rectangle and left out of the fit test, so a rectangle may
    // touch the right edge and leave UsedWidth beyond the page width.
    best->UsedWidth += rectWidth + gap;
    return spot;
}

}  // namespace chainfall::platform
