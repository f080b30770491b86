#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "foundation/Drov/PrefabShapes.h"

namespace Drov {

// The scene-wide template manager: five lists of templates by kind, looked up by name or index.
class PrefabManager : public engine::Behaviour {
public:
    using Template = PrefabLoader::Template;

    std::vector<Template> m_UIPrefabs, m_EffectPrefabs, m_CharacterPrefabs, m_ItemPrefabs, m_SceneObjectPrefabs;
    bool _keepOnLoadScene = false;

    // A new list of all five, UI first.
    std::vector<Template> AllPrefabs() const;

    // Null, with a warning, when no manager is in the scene.
    static PrefabManager* _Instance();

    template <class... Args>
    static engine::GameObject* Create(DrovPrefabType type, const std::string& prefabName, Args... args) {
        return PrefabShapes::Create(_GetPrefab(type, prefabName), args...);
    }
    template <class... Args>
    static engine::GameObject* CreateByIndex(DrovPrefabType type, int index, Args... args) {
        return PrefabShapes::Create(_GetPrefab(type, index), args...);
    }
    template <class T, class... Args>
    static T* MCreate(DrovPrefabType type, const std::string& prefabName, Args... args) {
        return PrefabShapes::MCreate<T>(_GetPrefab(type, prefabName), args...);
    }
    template <class T, class... Args>
    static T* MCreateByIndex(DrovPrefabType type, int index, Args... args) {
        return PrefabShapes::MCreate<T>(_GetPrefab(type, index), args...);
    }

    // First entry of that name, skipping empty ones; null when none matches.
    static Template _GetPrefab(DrovPrefabType type, const std::string& prefabName);
    // Null for an index outside the list.
    static Template _GetPrefab(DrovPrefabType type, int index);
    // The kind's list on the live manager; null without one or for a kind outside 1..5.
    static const std::vector<Template>* _GetPrefabList(DrovPrefabType type);
    static const std::vector<Template>* __GetPrefabList(const PrefabManager* manager, DrovPrefabType type);

    static void SetRectTransformOffsetZero(engine::GameObject* target) { PrefabLoader::SetRectTransformOffsetZero(target); }
    static void SetRectTransformOffset(engine::GameObject* target, engine::Vector2 offsetMax, engine::Vector2 offsetMin) {
        PrefabLoader::SetRectTransformOffset(target, offsetMax, offsetMin);
    }

protected:
    void Awake() override;

private:
    static inline engine::Ref<PrefabManager> _instance;
};

}  // namespace Drov
