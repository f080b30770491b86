/*
 * Makes copies of templates and places them under a parent. The public Create forms only translate
 * their arguments into the optional values and flags of _Create, which checks, instantiates,
 * names, parents and then poses the copy. The generic forms in the header run through the same
 * path and then look for a component. Failures are logged as warnings and come back as null, so
 * callers must test the result.
 */
#include "foundation/Drov/PrefabLoader.h"

#include "engine/Debug.h"
#include "foundation/ResourcesManager/PrefabLoader.h"

namespace Drov {

// The template must not be null here, since it's read at once; _Create checks before calling.
// "ui/menu/Button" gives "Button", and a path without a slash is returned whole.
std::string PrefabLoader::TemplateName(Template prefab) {
    const std::string& path = prefab->path();
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

engine::GameObject* PrefabLoader::Create(Template prefab, engine::Vector3 position, engine::Transform* parentT,
                                         bool useFileRotation, bool useFileScale) {
    // Vector3Scale() is (1, 1, 1), the same scale that an absent value would give.
    return _Create(prefab, position, parentT, std::nullopt, Vector3Scale(), useFileRotation, useFileScale);
}

engine::GameObject* PrefabLoader::Create(Template prefab, engine::Vector3 position, engine::Transform* parentT,
                                         Vector3Scale scale, bool useFileRotation) {
    return _Create(prefab, position, parentT, std::nullopt, scale, useFileRotation, false);
}

engine::GameObject* PrefabLoader::Create(Template prefab, engine::Vector3 position, engine::Transform* parentT,
                                         Vector3Rotation rotation, bool useFileScale) {
    // The file rotation flag is fixed to false, because a true flag would make _Create skip the
    // rotation passed in.
    return _Create(prefab, position, parentT, rotation, std::nullopt, false, useFileScale);
}

engine::GameObject* PrefabLoader::Create(Template prefab, engine::Vector3 position, engine::Transform* parentT,
                                         Vector3Rotation rotation, Vector3Scale scale) {
    return _Create(prefab, position, parentT, rotation, scale, false, false);
}

engine::GameObject* PrefabLoader::_Create(Template prefab, engine::Vector3 position, engine::Transform* parentT,
                                          std::optional<Vector3Rotation> rotation, std::optional<Vector3Scale> scale,
                                          bool useFileRotation, bool useFileScale) {
    if (!prefab) {
        engine::Debug::LogWarning("[PrefabLoader] Prefab is null!");
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(prefab).Get();
    if (!copy) {
        engine::Debug::LogWarning("[PrefabLoader] Failed to instantiate the prefab!");
        return nullptr;
    }
    copy->Name("[Drov]" + TemplateName(prefab));
    engine::Transform* t = copy->transform();
    // The parent is set before the pose, so that the local position and scale below are relative
    // to it.
    t->SetParent(parentT, true);
    t->localPosition(position);
    // A set flag leaves the copy's own value alone and wins over a supplied one. Otherwise an
    // absent rotation becomes zero, and an absent scale below becomes one.
    if (!useFileRotation) t->eulerAngles(rotation ? rotation->rotation() : engine::Vector3::zero());
    if (!useFileScale) t->localScale(scale ? scale->scale() : engine::Vector3::one());
    return copy;
}

void PrefabLoader::SetRectTransformOffsetZero(engine::GameObject* target) {
    ResourcesManager::PrefabLoader::SetRectTransform(target);
}

void PrefabLoader::SetRectTransformOffset(engine::GameObject* target, engine::Vector2 offsetMax,
                                          engine::Vector2 offsetMin) {
    ResourcesManager::PrefabLoader::SetRectTransform(target, offsetMax, offsetMin);
}

// Reached from _Component when the copy is null, so a generic call with a null template logs
// twice: first in _Create, then here.
void PrefabLoader::LogFailed() { engine::Debug::LogWarning("[PrefabLoader] Failed to instantiate the prefab!"); }

// The copy exists at this point and isn't removed; only the generic call's result is null.
void PrefabLoader::LogMissingComponent(engine::GameObject* copy) {
    engine::Debug::LogWarning("[PrefabLoader] The script component was not found on the top object of the prefab: " +
                              copy->Name());
}

}  // namespace Drov
