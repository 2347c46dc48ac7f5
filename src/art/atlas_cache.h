#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/render/bitmap.h"

namespace chainfall {

// Painted pictures kept in a file between runs, so a start can skip painting them. The file is
// keyed by a hash of everything that changes the pixels (the program's build, which holds the
// painters and the palette, the density, every picture's name and size) and carries a checksum
// of its pixels. A file that is missing, made for other pictures, cut short or damaged is not
// used: the pictures are painted instead, and the file is written anew.
class AtlasCache {
public:
    struct PictureSize {
        int Width = 0, Height = 0;
    };

    AtlasCache(std::filesystem::path file, uint64_t key, std::vector<PictureSize> sizes);

    // Reads the file picture by picture, handing each one's RGBA8 pixels to `take` (valid during
    // the call only), so the file is never held whole. True when the file holds exactly these
    // pictures, whole. False when it does not: pictures handed over before that was found (the
    // checksum covers them all and is known at the end) must be dropped.
    using Taker = std::function<void(size_t index, const uint8_t* rgba)>;
    bool Load(const Taker& take);

    // Writing, picture by picture in order; the file is replaced only once every picture is in,
    // so a run stopped halfway leaves the old file or none.
    bool BeginSave();
    void Save(const platform::Bitmap& picture);
    bool FinishSave();

    static uint64_t Hash(const uint8_t* data, size_t size, uint64_t seed = 0);

private:
    static constexpr size_t HeaderBytes = 32;

    size_t PictureBytes(size_t index) const;

    std::filesystem::path file, temporary;
    uint64_t key;
    std::vector<PictureSize> sizes;
    std::vector<size_t> offsets;  // of each picture's pixels in the file
    size_t fileBytes = 0;
    std::ofstream out;
    size_t saved = 0;
    uint64_t checksum = 0;
    bool saveFailed = false;
};

}  // namespace chainfall
