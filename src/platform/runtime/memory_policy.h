#pragma once

namespace chainfall::platform {

// Big blocks (painted pictures, atlas pages, frames) go straight back to the system when freed
// instead of staying in the allocator's pools, where the art painted at start (on several
// threads, each with its own pool) would otherwise keep the start's peak for good. Call once,
// early, before other threads start.
void ReturnLargeBlocksToSystem();

}  // namespace chainfall::platform
