#pragma once

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "foundation/Drov/Vector3Rotation.h"

namespace Drov {

// General template copying: the caller hands over the template and chooses where the copy goes,
// its rotation and scale, each optionally taken from the template itself.
class PrefabLoader {
public:
    PrefabLoader() = delete;
    using Template = const engine::Template*;

    static engine::GameObject* Create(Template prefab, engine::Vector3 position, engine::Transform* parentT,
                                      bool useFileRotation = false, bool useFileScale = false);
    static engine::GameObject* Create(Template prefab, engine::Vector3 position, engine::Transform* parentT,
                                      Vector3Scale scale, bool useFileRotation = false);
    static engine::GameObject* Create(Template prefab, engine::Vector3 position, engine::Transform* parentT,
                                      Vector3Rotation rotation, bool useFileScale = false);
    static engine::GameObject* Create(Template prefab, engine::Vector3 position, engine::Transform* parentT,
                                      Vector3Rotation rotation, Vector3Scale scale);

    template <class T, class... Args>
    static T* MCreate(Template prefab, engine::Vector3 position, engine::Transform* parentT, Args... rest) {
        return _Component<T>(Create(prefab, position, parentT, rest...));
    }

    // The template's name: the last piece of its resource path.
    static std::string TemplateName(Template prefab);

    static void SetRectTransformOffsetZero(engine::GameObject* target);
    static void SetRectTransformOffset(engine::GameObject* target, engine::Vector2 offsetMax, engine::Vector2 offsetMin);

    static engine::GameObject* _Create(Template prefab, engine::Vector3 position, engine::Transform* parentT,
                                       std::optional<Vector3Rotation> rotation = std::nullopt,
                                       std::optional<Vector3Scale> scale = std::nullopt, bool useFileRotation = false,
                                       bool useFileScale = false);

    // The generic forms' last step: T on the copy's root, with a warning for each way it fails.
    template <class T>
    static T* _Component(engine::GameObject* copy) {
        if (!copy) {
            LogFailed();
            return nullptr;
        }
        T* found = copy->GetComponent<T>();
        if (!found) LogMissingComponent(copy);
        return found;
    }

private:
    static void LogFailed();
    static void LogMissingComponent(engine::GameObject* copy);
};

}  // namespace Drov
