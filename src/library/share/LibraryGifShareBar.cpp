/*
 * Loads the share bar's template under a parent, sets it up for one GIF file, and later slides it
 * out.
 */
#include "library/share/LibraryGifShareBar.h"

#include "foundation/ResourcesManager/PrefabLoader.h"
#include "library/share/SocialShareBar.h"

engine::GameObject* LibraryGifShareBar::Create(engine::Transform* parent, const std::string& gifPath,
                                               std::function<void()> onClose) {
    using ResourcesManager::PrefabLoader;
    auto* bar = PrefabLoader::Load<SocialShareBar>(PrefabLoader::ID::SocialShareBar_Prefab, parent);
    if (!bar) return nullptr;
    bar->Setup(gifPath, onClose);
    // Setup does not touch the close button; this call makes it run onClose.
    bar->SetCloseAction(onClose);
    return bar->gameObject();
}

void LibraryGifShareBar::Hide(engine::GameObject* bar, std::function<void()> onHidden) {
    SocialShareBar* shareBar = bar ? bar->GetComponent<SocialShareBar>() : nullptr;
    if (!shareBar) {
        // Without a bar nothing slides, so the caller is told at once.
        if (onHidden) onHidden();
        return;
    }
    shareBar->Hide(std::move(onHidden));
}
