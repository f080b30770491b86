/*
 * Keeps one live manager in a static reference and answers the static lookups from its five lists.
 * Awake claims that reference, so lookups made before it has run find no manager and give null. A
 * lookup goes from the live instance to the list for the kind and then to an entry. Each step
 * passes null on, and the loader finally reports it.
 */
#include "foundation/Drov/PrefabManager.h"

#include "engine/Debug.h"

namespace Drov {

// Copies the entries as they stand, including null and repeated ones.
std::vector<PrefabManager::Template> PrefabManager::AllPrefabs() const {
    std::vector<Template> all;
    for (const auto* list : {&m_UIPrefabs, &m_EffectPrefabs, &m_CharacterPrefabs, &m_ItemPrefabs, &m_SceneObjectPrefabs})
        all.insert(all.end(), list->begin(), list->end());
    return all;
}

PrefabManager* PrefabManager::_Instance() {
    if (!_instance)
        engine::Debug::LogWarning("[PrefabManager] No PrefabManager found! Please place a PrefabManager in the scene.");
    return _instance.Get();
}

void PrefabManager::Awake() {
    // The first manager to wake keeps the role. A later one destroys itself and returns before it
    // can replace _instance or mark itself to be kept.
    if (_instance && _instance.Get() != this) {
        const auto managers = FindObjectsOfType<PrefabManager>(true);
        // The names are listed only when the search really finds several managers; the newcomer is
        // destroyed either way.
        if (managers.size() > 1) {
            std::string text =
                "More than 1 PrefabManager found!! Please delete the unwanted PrefabManager(s) to prevent errors. ";
            for (PrefabManager* manager : managers) text += "\n" + manager->Name();
            engine::Debug::LogWarning(text);
        }
        Destroy(this);
        return;
    }
    _instance = this;
    if (_keepOnLoadScene) {
        // Detached first, so that the object is a root of its own when it's marked to outlive the
        // scene.
        transform()->SetParent(nullptr, true);
        DontDestroyOnLoad(gameObject());
    }
}

const std::vector<PrefabManager::Template>* PrefabManager::__GetPrefabList(const PrefabManager* manager,
                                                                          DrovPrefabType type) {
    if (!manager) return nullptr;
    switch (type) {
        case DrovPrefabType::UI: return &manager->m_UIPrefabs;
        case DrovPrefabType::Effect: return &manager->m_EffectPrefabs;
        case DrovPrefabType::Character: return &manager->m_CharacterPrefabs;
        case DrovPrefabType::Item: return &manager->m_ItemPrefabs;
        case DrovPrefabType::SceneObject: return &manager->m_SceneObjectPrefabs;
    }
    // Reached only by a value cast from outside the enumeration, such as 0 or 6.
    return nullptr;
}

const std::vector<PrefabManager::Template>* PrefabManager::_GetPrefabList(DrovPrefabType type) {
    return __GetPrefabList(_Instance(), type);
}

PrefabManager::Template PrefabManager::_GetPrefab(DrovPrefabType type, const std::string& prefabName) {
    const auto* list = _GetPrefabList(type);
    if (!list) return nullptr;
    for (Template prefab : *list) {
        // The null test must come first, because TemplateName reads the template. The match is
        // exact, including case.
        if (prefab && PrefabLoader::TemplateName(prefab) == prefabName) return prefab;
    }
    return nullptr;
}

PrefabManager::Template PrefabManager::_GetPrefab(DrovPrefabType type, int index) {
    const auto* list = _GetPrefabList(type);
    // A list of three accepts 0 to 2. The entry returned may itself be null, so callers still need
    // to check.
    if (!list || index < 0 || index >= static_cast<int>(list->size())) return nullptr;
    return (*list)[index];
}

}  // namespace Drov
