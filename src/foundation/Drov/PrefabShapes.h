#pragma once

#include "foundation/Drov/PrefabLoader.h"

namespace Drov {

// The six argument shapes the template managers accept after their lookup key: (flags),
// (position, flags), (position, parent, flags), (position, parent, scale, rotation flag),
// (position, parent, rotation, scale flag), (position, parent, rotation, scale). A missing position
// is the origin and a missing parent the scene root; each goes on to the loader's form of that shape.
struct PrefabShapes {
    using Template = PrefabLoader::Template;

    static engine::GameObject* Create(Template prefab, bool useFileRotation = false, bool useFileScale = false) {
        return PrefabLoader::Create(prefab, engine::Vector3::zero(), nullptr, useFileRotation, useFileScale);
    }
    static engine::GameObject* Create(Template prefab, engine::Vector3 position, bool useFileRotation = false,
                                      bool useFileScale = false) {
        return PrefabLoader::Create(prefab, position, nullptr, useFileRotation, useFileScale);
    }
    template <class... Rest>
    static engine::GameObject* Create(Template prefab, engine::Vector3 position, engine::Transform* parentT,
                                      Rest... rest) {
        return PrefabLoader::Create(prefab, position, parentT, rest...);
    }

    template <class T, class... Args>
    static T* MCreate(Template prefab, Args... args) {
        return PrefabLoader::_Component<T>(Create(prefab, args...));
    }
};

}  // namespace Drov
