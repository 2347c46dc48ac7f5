#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace chainfall::platform {

class GameObject;
class Scene;

// Templates registered in code under an asset path. "Copying a template" runs its factory on a
// fresh, inactive object; the copy is activated once it is complete.
class PrefabRegistry {
public:
    using Factory = std::function<void(GameObject& root)>;

    void Register(const std::string& path, Factory factory);
    bool Has(const std::string& path) const { return factories.count(path) > 0; }
    std::vector<std::string> Paths() const;
    // nullptr when no template is registered under the path.
    GameObject* Instantiate(const std::string& path, Scene& scene, GameObject* parent = nullptr,
                            bool active = true) const;

private:
    std::unordered_map<std::string, Factory> factories;
};

}  // namespace chainfall::platform
