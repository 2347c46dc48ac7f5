/*
 * Stores a run of pictures in one binary file and reads them back. The file is a 32-byte header
 * (magic, key, picture count, checksum, eight bytes each) followed by the raw pixels back to back,
 * four bytes a pixel. Picture sizes are not stored, so reading and writing both go by the list
 * given to the constructor. Saving is BeginSave, then Save for each picture in that list's order,
 * then FinishSave; Load folds the same hashes in the same order to compare checksums.
 */
#include "art/atlas_cache.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <system_error>
#include <utility>

namespace chainfall {
namespace {

constexpr std::array<char, 8> Magic = {'C', 'F', 'A', 'T', 'L', 'A', 'S', '1'};
constexpr uint64_t P1 = 0x9E3779B185EBCA87ull, P2 = 0xC2B2AE3D27D4EB4Full;

// Copies instead of casting the pointer, since the bytes may not be aligned for a 64-bit read.
uint64_t Read64(const uint8_t* at) {
    uint64_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// The rotation and multiplication make the result depend on order, so the same pictures in another
// order give another checksum.
uint64_t Fold(uint64_t checksum, uint64_t pictureHash) {
    return std::rotl(checksum ^ pictureHash, 29) * P1 + P2;
}

}  // namespace

// Pictures of 2x2 and 3x1 get offsets 32 and 48, and the file is 60 bytes long.
AtlasCache::AtlasCache(std::filesystem::path file, uint64_t key, std::vector<PictureSize> sizes)
    : file(std::move(file)), key(key), sizes(std::move(sizes)) {
    temporary = this->file;
    temporary += ".tmp";
    size_t at = HeaderBytes;
    for (const PictureSize& size : this->sizes) {
        offsets.push_back(at);
        // Widened before multiplying, so a large picture can't overflow int.
        at += size_t(size.Width) * size_t(size.Height) * 4;
    }
    fileBytes = at;
}

// Four lanes of 64-bit words, then the tail byte by byte: quick enough to check a file of tens
// of megabytes on every start, and any changed byte changes it.
uint64_t AtlasCache::Hash(const uint8_t* data, size_t size, uint64_t seed) {
    uint64_t lanes[4] = {seed + P1, seed ^ P2, seed - P1, ~seed};
    size_t at = 0;
    for (; at + 32 <= size; at += 32)
        for (int lane = 0; lane < 4; ++lane)
            lanes[lane] = std::rotl(lanes[lane] + Read64(data + at + 8 * lane) * P2, 31) * P1;
    // A 70-byte input has gone through two rounds of 32 bytes by now; the last 6 are folded in
    // below.
    uint64_t hash = uint64_t(size) * P1;
    for (uint64_t lane : lanes) hash = std::rotl(hash ^ lane, 27) * P1 + P2;
    for (; at < size; ++at) hash = (hash ^ data[at]) * P1;
    // Multiplying carries changes only towards the high bits; these shifts bring them back down to
    // the low ones.
    hash ^= hash >> 33;
    hash *= P2;
    return hash ^ (hash >> 29);
}

bool AtlasCache::Load(const Taker& take) {
    std::error_code error;
    // A missing file ends here too: file_size then sets error.
    if (std::filesystem::file_size(file, error) != fileBytes || error) return false;
    std::ifstream in(file, std::ios::binary);
    std::array<uint8_t, HeaderBytes> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), std::streamsize(header.size())) ||
        std::memcmp(header.data(), Magic.data(), Magic.size()) != 0 || Read64(header.data() + 8) != key ||
        Read64(header.data() + 16) != sizes.size())
        return false;
    // One buffer, big enough for the largest picture, serves them all.
    size_t largest = 0;
    for (size_t i = 0; i < sizes.size(); ++i) largest = std::max(largest, PictureBytes(i));
    std::vector<uint8_t> picture(largest);
    uint64_t sum = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const size_t bytes = PictureBytes(i);
        if (!in.read(reinterpret_cast<char*>(picture.data()), std::streamsize(bytes))) return false;
        sum = Fold(sum, Hash(picture.data(), bytes));
        take(i, picture.data());
    }
    return in.peek() == std::char_traits<char>::eof() && Read64(header.data() + 24) == sum;
}

size_t AtlasCache::PictureBytes(size_t index) const {
    // The last picture has no following offset, so the end of the file bounds it.
    return (index + 1 < offsets.size() ? offsets[index + 1] : fileBytes) - offsets[index];
}

bool AtlasCache::BeginSave() {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    out.open(temporary, std::ios::binary | std::ios::trunc);
    const uint64_t header[3] = {key, sizes.size(), 0};  // the checksum is filled in at the end
    out.write(Magic.data(), Magic.size());
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    saved = 0;
    checksum = 0;
    saveFailed = !out;
    return !saveFailed;
}

void AtlasCache::Save(const platform::Bitmap& picture) {
    // A failure sticks until the next BeginSave, so callers can go on handing over pictures
    // without checking.
    if (saveFailed) return;
    if (saved >= sizes.size() || picture.Width != sizes[saved].Width ||
        picture.Height != sizes[saved].Height) {
        saveFailed = true;
        return;
    }
    out.write(reinterpret_cast<const char*>(picture.Pixels.data()), std::streamsize(picture.Pixels.size()));
    checksum = Fold(checksum, Hash(picture.Pixels.data(), picture.Pixels.size()));
    ++saved;
    saveFailed = !out;
}

bool AtlasCache::FinishSave() {
    if (!saveFailed && saved == sizes.size()) {
        // Byte 24 is the checksum's place in the header, written as zero by BeginSave.
        out.seekp(24);
        out.write(reinterpret_cast<const char*>(&checksum), sizeof checksum);
    }
    const bool whole = !saveFailed && saved == sizes.size() && out.good();
    // Closing writes out what is still buffered and can itself fail, so the stream is checked
    // again before the rename.
    out.close();
    std::error_code error;
    if (whole && !out.fail()) std::filesystem::rename(temporary, file, error);
    if (!whole || out.fail() || error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace chainfall
