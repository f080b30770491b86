/*
 * Copies each shown frame into m_Texture2D and then hands that texture to the callback. The first
 * frame is pushed by Play or _OnFrameReady, later ones by the playback step that Update runs.
 */
#include "gif/LoopkitPlayerTexture2D.h"

#include "imaging/texture/TextureKinds.h"

void LoopkitPlayerTexture2D::Play(const std::vector<engine::Ref<engine::RenderTexture>>& gifFrames, float fps,
                                  bool isCustomRatio, int customWidth, int customHeight, bool optimize) {
    LoopkitPlayerComponent::Play(gifFrames, fps, isCustomRatio, customWidth, customHeight, optimize);
    displayType = DisplayType::None;
    _SetTexture(0);
}

void LoopkitPlayerTexture2D::Update() {
    ThreadsUpdate();
    PlaybackStep();
}

void LoopkitPlayerTexture2D::_OnFrameReady(const std::shared_ptr<GifTexture>&, bool first) {
    if (!first) return;
    displayType = DisplayType::None;
    _SetTexture(0);
}

void LoopkitPlayerTexture2D::_SetTexture(int frameIndex) {
    // Out of range indices are ignored, so the texture keeps its last picture.
    if (!optimizeMemoryUsage || frameIndex < 0 || frameIndex >= static_cast<int>(gifTextures->size())) return;
    (*gifTextures)[static_cast<std::size_t>(frameIndex)]->SetColorsToTexture2D(m_Texture2D);
    if (OnTexture2DCallback) OnTexture2DCallback(m_Texture2D.Get());
}

void LoopkitPlayerTexture2D::Clear(bool clearBytes, bool clearCallbacks) {
    // The receiver of the callback may still hold this pointer and must let go of it; the next
    // playback hands over a texture again.
    Rastel::TextureKinds::Release(m_Texture2D.Get());
    m_Texture2D.Reset();
    LoopkitPlayerComponent::Clear(clearBytes, clearCallbacks);
}
