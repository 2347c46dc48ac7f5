#pragma once

namespace chainfall::platform {

// ALSA prints its own error lines ("ALSA lib ...: cannot find card '0'") straight to the
// terminal while SDL probes for a device, even when the game then plays silent on purpose.
// Call before SDL opens its audio: ALSA's lines are dropped from then on; what went wrong
// still reaches the log through SDL's error. Does nothing where ALSA is not installed.
void SilenceAlsaMessages();

}  // namespace chainfall::platform
