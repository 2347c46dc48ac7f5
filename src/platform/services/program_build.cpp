/*
 * Finds the running program's GNU build ID in its ELF note segments as loaded in memory:
 * ProgramBuildId goes through the first object's segments, and BuildIdIn walks the notes in each
 * and writes the ID out as hex.
 */
#include "platform/services/program_build.h"

#include <elf.h>
#include <link.h>

#include <cstdint>
#include <cstring>

namespace chainfall::platform {
namespace {

// Rounds up to a multiple of four, the padding of note names and descriptors: 5 gives 8, and 4
// stays 4.
constexpr size_t Aligned(size_t n) {
    return (n + 3) & ~size_t(3);
}

// Looks through one note segment for the GNU build ID.
std::string BuildIdIn(const uint8_t* notes, size_t size) {
    size_t at = 0;
    while (at + sizeof(ElfW(Nhdr)) <= size) {
        ElfW(Nhdr) header;
        std::memcpy(&header, notes + at, sizeof header);
        const size_t name = at + sizeof header, desc = name + Aligned(header.n_namesz);
        // A note that would run past the segment ends the search.
        if (desc + header.n_descsz > size) break;
        if (header.n_type == NT_GNU_BUILD_ID && header.n_namesz == 4 &&
            std::memcmp(notes + name, "GNU", 4) == 0) {
            static constexpr char Hex[] = "0123456789abcdef";
            std::string id;
            for (size_t i = 0; i < header.n_descsz; ++i) {
                id += Hex[notes[desc + i] >> 4];
                id += Hex[notes[desc + i] & 15];
            }
            return id;
        }
        at = desc + Aligned(header.n_descsz);
    }
    return {};
}

}  // namespace

std::string ProgramBuildId() {
    std::string id;
    // The first object listed is the program itself.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                if (segment.p_type != PT_NOTE) continue;
                // Segment addresses are relative to where the object was loaded.
                const auto* notes = reinterpret_cast<const uint8_t*>(info->dlpi_addr + segment.p_vaddr);
                *static_cast<std::string*>(out) = BuildIdIn(notes, segment.p_memsz);
                if (!static_cast<std::string*>(out)->empty()) break;
            }
            // A nonzero result stops the walk, so shared libraries are not searched.
            return 1;
        },
        &id);
    return id;
}

}  // namespace chainfall::platform
