/*
 * Fills in missing managers, with the object's name as the only test of whether one exists.
 */
#include "design/drawing/SingletonManager.h"

#include "engine/core/GameObject.h"

namespace Nimbo::Vellic::Logic {

std::string SingletonManager::TemplateName(const engine::Template& value) {
    const std::string& path = value.path();
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SingletonManager::Awake() {
    if (!enableManagers) return;
    for (const engine::Template* value : values) {
        if (!value) continue;
        std::string name = TemplateName(*value);
        // Two entries with the same last path part yield one object, as the second finds the
        // first's copy.
        if (engine::GameObject::Find(name)) continue;
        engine::Ref<engine::GameObject> manager = engine::Instantiate(value);
        if (!manager) continue;
        // The move empties name, so it comes after the search.
        manager->Name(std::move(name));
        manager->transform()->SetPositionAndRotation({0, 0, 0}, engine::Quaternion::identity());
    }
}

}  // namespace Nimbo::Vellic::Logic
