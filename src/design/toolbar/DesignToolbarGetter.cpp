/*
 * Keeps one shared toolbar in the static designToolbar, which is tested again after each Create,
 * so a creation that leaves it empty ends quietly. The set-up forms reuse an existing toolbar, and
 * then prefabId has no effect. The longer form runs the shorter one first, then adds the drop area
 * and the item layer. iShowDesignToolbar and iHideDesignToolbar do nothing without a toolbar,
 * while ShowDesignToolbar makes one on demand.
 */
#include "design/toolbar/DesignToolbarGetter.h"

#include "design/toolbar/DesignToolbar.h"

using ResourcesManager::PrefabLoader;

void DesignToolbarGetter::iSetupDesignToolbar(engine::Transform* parentT, engine::RectTransform* onScreenItemTargetLayer,
                                              engine::GameObject* validDragAndDropArea, Callback onBeforeAddScreenItem,
                                              PrefabLoader::ID prefabId) {
    iSetupDesignToolbar(parentT, std::move(onBeforeAddScreenItem), prefabId);
    if (!designToolbar) return;
    designToolbar->m_ValidDragAndDropAreaGO = validDragAndDropArea;
    designToolbar->m_OnScreenItemTargetLayerRT = onScreenItemTargetLayer;
}

void DesignToolbarGetter::iSetupDesignToolbar(engine::Transform* parentT, Callback onBeforeAddScreenItem,
                                              PrefabLoader::ID prefabId) {
    if (!designToolbar) DesignToolbar::Create(parentT, prefabId);
    if (!designToolbar) return;
    designToolbar->SetOnBeforeAddScreenItemCallback(std::move(onBeforeAddScreenItem));
    designToolbar->gameObject()->SetActive(false);
}

void DesignToolbarGetter::iShowDesignToolbar(bool checkIsShow) {
    if (designToolbar && (!checkIsShow || designToolbar->IsShow)) designToolbar->gameObject()->SetActive(true);
}

void DesignToolbarGetter::iHideDesignToolbar(bool checkIsShow) {
    // With checkIsShow true, a toolbar whose IsShow is set is left active.
    if (designToolbar && !(checkIsShow && designToolbar->IsShow)) designToolbar->gameObject()->SetActive(false);
}

void DesignToolbarGetter::ShowDesignToolbar(int prefabIndex) {
    if (!designToolbar)
        DesignToolbar::Create(nullptr, prefabIndex == 1 ? PrefabLoader::ID::SocialNotes_Prefab
                                                        : PrefabLoader::ID::DesignToolbar_Prefab);
    if (designToolbar) designToolbar->Show();
}
