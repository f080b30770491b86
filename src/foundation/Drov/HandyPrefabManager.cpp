/*
 * Registers named managers in a shared dictionary as they awake, so that other code can find one
 * by name and take prefab templates from it by name or index. Lookups that find nothing return
 * null.
 */
#include "foundation/Drov/HandyPrefabManager.h"

#include "engine/Debug.h"

namespace Drov {

std::map<std::string, engine::Ref<HandyPrefabManager>>& HandyPrefabManager::_prefabManagerDict() {
    // Built at the first call, so the dictionary exists however early a manager or a lookup needs
    // it.
    static std::map<std::string, engine::Ref<HandyPrefabManager>> dict;
    return dict;
}

HandyPrefabManager* HandyPrefabManager::Get(const std::string& name) {
    auto& dict = _prefabManagerDict();
    const auto found = dict.find(name);
    return found == dict.end() ? nullptr : found->second.Get();
}

void HandyPrefabManager::Awake() {
    if (m_ManagerName.empty()) {
        engine::Debug::LogError("[HandyPrefabManager] The manager on " + Name() +
                                " has no name. Please give each manager a unique name.");
        return;
    }
    auto& dict = _prefabManagerDict();
    // The first manager keeps the name; a duplicate stays unregistered and, returning here, is not
    // kept across scene loads either.
    if (dict.contains(m_ManagerName)) {
        engine::Debug::LogError(
            "[HandyPrefabManager] Your prefab managers have duplicated instances, or using the same name for "
            "multiple instances. Please give each instance a unique name.");
        return;
    }
    dict[m_ManagerName] = this;
    if (_keepOnLoadScene) {
        // Detached first, so that the kept object does not depend on a parent belonging to the
        // scene.
        transform()->SetParent(nullptr, true);
        DontDestroyOnLoad(gameObject());
    }
}

HandyPrefabManager::Template HandyPrefabManager::_GetPrefab(const std::string& prefabName) const {
    // Empty slots are skipped, and the first match wins when templates share a name.
    for (Template prefab : m_Prefabs)
        if (prefab && PrefabLoader::TemplateName(prefab) == prefabName) return prefab;
    return nullptr;
}

HandyPrefabManager::Template HandyPrefabManager::_GetPrefab(int index) const {
    if (index < 0 || index >= static_cast<int>(m_Prefabs.size())) return nullptr;
    return m_Prefabs[index];
}

}  // namespace Drov
