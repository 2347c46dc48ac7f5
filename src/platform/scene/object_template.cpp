/*
 * Makes a copy by running Build on a new empty object that stays switched off until the build is
 * done.
 */
#include "platform/scene/object_template.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace chainfall::platform {

GameObject& ObjectTemplate::Instantiate(Scene& scene, GameObject* parent, bool active) const {
    GameObject& copy = parent ? parent->CreateChild(Name) : scene.CreateObject(Name);
    copy.SetActive(false);
    if (Build) Build(copy);
    // With `active` false, Awake waits until someone activates the copy.
    copy.SetActive(active);
    return copy;
}

GameObject& ObjectTemplate::Instantiate(GameObject& parent, bool active) const {
    return Instantiate(parent.GetScene(), &parent, active);
}

}  // namespace chainfall::platform
