/*
 * Queues the arm animation, unlooped and on its own track, whenever the object is enabled.
 */
#include "pools/start_popup_character.h"

#include "platform/scene/skeleton.h"

namespace chainfall {

void StartPopupCharacter::OnEnable() {
    if (skeleton) skeleton->AddAnimation(ArmTrack, animationName, false, ArmDelay);
}

}  // namespace chainfall
