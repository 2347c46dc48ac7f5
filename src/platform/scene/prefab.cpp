/*
 * Maps asset paths to factories and builds an object by running the matching factory on a fresh,
 * inactive one.
 */
#include "platform/scene/prefab.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace chainfall::platform {

void PrefabRegistry::Register(const std::string& path, Factory factory) {
    // Registering a path again replaces its factory.
    factories[path] = std::move(factory);
}

std::vector<std::string> PrefabRegistry::Paths() const {
    std::vector<std::string> paths;
    for (const auto& [path, factory] : factories) paths.push_back(path);
    // The map has no order of its own, so sorting makes the result repeatable.
    std::sort(paths.begin(), paths.end());
    return paths;
}

GameObject* PrefabRegistry::Instantiate(const std::string& path, Scene& scene, GameObject* parent,
                                        bool active) const {
    auto it = factories.find(path);
    if (it == factories.end()) return nullptr;
    // "fx/boom" gives "boom"; without a slash npos + 1 wraps to 0 and the whole path is the name.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    GameObject& object = parent ? parent->CreateChild(name) : scene.CreateObject(name);
    object.SetActive(false);
    it->second(object);
    object.SetActive(active);
    return &object;
}

}  // namespace chainfall::platform
