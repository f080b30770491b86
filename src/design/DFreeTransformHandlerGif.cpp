// The gizmo's GIF controls: pausing and resuming every player or the edited item's, its playback
// direction, and a library GIF's switch between its preview and full-size file.
#include "design/DFreeTransformHandler.h"

#include "engine/core/GameObject.h"
#include "gif/Lkp.h"
#include "gifrecords/GifDisplayItem.h"

namespace {

// The player registered under the item's name; none without a GIF engine or a player.
std::shared_ptr<LoopkitPlayer> PlayerOf(const engine::RectTransform* item) {
    if (!item || !Lkp::HasInstance()) return nullptr;
    const std::string& name = item->gameObject()->Name();
    return Lkp::Instance().m_GifPlayerDict.count(name) ? Lkp::iGetPlayer(name) : nullptr;
}

}  // namespace

void DFreeTransformHandler::ToggleGlobalGifsPlayControl(DToggle* toggle) {
    if (!toggle || !Lkp::HasInstance()) return;
    const bool play = toggle->IsOn();
    for (const auto& [name, player] : Lkp::Instance().m_GifPlayerDict) {
        if (!player) continue;
        if (play) player->Resume();
        else player->Pause();
    }
}

void DFreeTransformHandler::ToggleThisGifPlayControl(DToggle* toggle) {
    if (!toggle) return;
    const std::shared_ptr<LoopkitPlayer> player = PlayerOf(m_TargetUIRectT.Get());
    if (!player) return;
    if (toggle->IsOn()) player->Resume();
    else player->Pause();
}

void DFreeTransformHandler::ToggleThisGifPlayReverse(DToggle* toggle) {
    if (!toggle) return;
    const std::shared_ptr<LoopkitPlayer> player = PlayerOf(m_TargetUIRectT.Get());
    // On means forward: the player turns round only when it runs the other way than asked.
    if (player && toggle->IsOn() == player->isReversed) player->Reverse();
}

void DFreeTransformHandler::SwitchGifUrl() {
    engine::RectTransform* item = m_TargetUIRectT.Get();
    auto* display = item ? item->gameObject()->GetComponent<GifDisplayItem>() : nullptr;
    const std::shared_ptr<LoopkitPlayer> player = PlayerOf(item);
    if (!display || !player) return;
    const std::string current = player->loadPath();
    std::string next;
    if (current == display->m_PreviewPath && !display->m_FullsizePath.empty()) next = display->m_FullsizePath;
    else if (current == display->m_FullsizePath && !display->m_PreviewPath.empty()) next = display->m_PreviewPath;
    else return;
    if (m_ToggleThisGifPlayReverse) m_ToggleThisGifPlayReverse->SetToggle(true);
    auto* raw = item->gameObject()->GetComponent<engine::RawImage>();
    if (!raw) return;
    const std::string name = item->gameObject()->Name();
    Lkp::iPlayGif(next, raw, name, Lkp::OnProgress{}, false);
    engine::Ref<DFreeTransformHandler> self(this);
    Lkp::Instance().SetPlayerOnFirstFrame(name, [self](const LoopkitPlayerComponent::FirstGifFrame&) {
        if (self) self->SetNativeImageSize();
    });
}

void DFreeTransformHandler::ShowGifControlsOf(engine::RectTransform* item) {
    const std::shared_ptr<LoopkitPlayer> player = PlayerOf(item);
    if (!player) return;
    if (m_ToggleThisGifPlayControl)
        m_ToggleThisGifPlayControl->SetToggle(player->State() == LoopkitPlayerComponent::PlayerState::Playing);
    if (m_ToggleThisGifPlayReverse) m_ToggleThisGifPlayReverse->SetToggle(!player->isReversed);
}
