/*
 * Recorders nest: each remembers the listener it replaced and puts it back, so they must be
 * destroyed in reverse order of creation.
 */
#include "tools/sim_recorder.h"

namespace chainfall {

SimRecorder::SimRecorder() : previous(GameTrace::Listener()) {
    GameTrace::SetListener(this);
}

SimRecorder::~SimRecorder() {
    GameTrace::SetListener(previous);
}

void SimRecorder::Clear() {
    tiles.clear();
    slots.clear();
    blockers.clear();
    collectibles.clear();
    popups.clear();
    sounds.clear();
}

}  // namespace chainfall
