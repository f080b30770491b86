#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ResourcesManager/PrefabLoader.h"

class DesignToolbar;

// The one design toolbar of the current screen, reached statically by the screens, the gizmo and
// the panels that hide it while they show. The set-up forms leave the toolbar inactive: its first
// activation sets it up and brings it in. Show and hide here only switch its object.
class DesignToolbarGetter {
public:
    using Callback = std::function<void()>;

    static inline engine::Ref<DesignToolbar> designToolbar;

    static void iSetupDesignToolbar(engine::Transform* parentT, engine::RectTransform* onScreenItemTargetLayer,
                                    engine::GameObject* validDragAndDropArea, Callback onBeforeAddScreenItem,
                                    ResourcesManager::PrefabLoader::ID prefabId);
    static void iSetupDesignToolbar(engine::Transform* parentT, Callback onBeforeAddScreenItem,
                                    ResourcesManager::PrefabLoader::ID prefabId);
    static void iShowDesignToolbar(bool checkIsShow);
    static void iHideDesignToolbar(bool checkIsShow);
    // For a button: 1 makes a "SocialNotes_Prefab" toolbar, anything else a "DesignToolbar_Prefab" one.
    static void ShowDesignToolbar(int prefabIndex);
};
