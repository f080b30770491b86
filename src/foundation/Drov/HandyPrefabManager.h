/*
 * Looks up a template in this manager's own list, by name or index, and hands it with the caller's
 * remaining arguments to PrefabShapes, which picks the placement form. Lookup and copying stay
 * separate, so a null template goes down to the loader, which warns and returns null. Unlike
 * PrefabManager, the calls work on an instance, which callers reach through Get.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "foundation/Drov/PrefabShapes.h"

namespace Drov {

// A named template list; any number of them, each found by its manager name.
class HandyPrefabManager : public engine::Behaviour {
public:
    using Template = PrefabLoader::Template;

    std::string m_ManagerName = "Default";
    std::vector<Template> m_Prefabs;
    bool _keepOnLoadScene = false;

    // Registrations are never removed (a manager gone with its screen still answers here).
    static HandyPrefabManager* Get(const std::string& name);

    // The trailing arguments must match one of the PrefabShapes forms, or the call doesn't
    // compile.
    template <class... Args>
    engine::GameObject* Create(const std::string& prefabName, Args... args) const {
        return PrefabShapes::Create(_GetPrefab(prefabName), args...);
    }
    template <class... Args>
    engine::GameObject* CreateByIndex(int index, Args... args) const {
        return PrefabShapes::Create(_GetPrefab(index), args...);
    }
    // As Create, but returns the T found on the copy's root, or null when either the copy or the
    // component is missing.
    template <class T, class... Args>
    T* MCreate(const std::string& prefabName, Args... args) const {
        return PrefabShapes::MCreate<T>(_GetPrefab(prefabName), args...);
    }
    template <class T, class... Args>
    T* MCreateByIndex(int index, Args... args) const {
        return PrefabShapes::MCreate<T>(_GetPrefab(index), args...);
    }

    Template _GetPrefab(const std::string& prefabName) const;
    Template _GetPrefab(int index) const;

    static void SetRectTransformOffsetZero(engine::GameObject* target) { PrefabLoader::SetRectTransformOffsetZero(target); }
    static void SetRectTransformOffset(engine::GameObject* target, engine::Vector2 offsetMax, engine::Vector2 offsetMin) {
        PrefabLoader::SetRectTransformOffset(target, offsetMax, offsetMin);
    }

protected:
    void Awake() override;

private:
    static std::map<std::string, engine::Ref<HandyPrefabManager>>& _prefabManagerDict();
};

}  // namespace Drov
