#pragma once

#include <functional>

#include "engine/graphics/Texture2D.h"
#include "gif/LoopkitPlayerComponent.h"

// Plays a GIF into one texture handed to a callback: every frame is copied into the same texture
// object, so a receiver only assigns it once. Only the memory-optimised mode makes the texture;
// without it just the playing callback runs.
class LoopkitPlayerTexture2D : public LoopkitPlayerComponent {
public:
    using LoopkitPlayerComponent::Play;

    void Play(const std::vector<engine::Ref<engine::RenderTexture>>& gifFrames, float fps, bool isCustomRatio,
              int customWidth, int customHeight, bool optimize) override;
    void Clear(bool clearBytes = true, bool clearCallbacks = true) override;

    std::function<void(engine::Texture2D*)> OnTexture2DCallback;
    engine::Ref<engine::Texture2D> m_Texture2D;

protected:
    void Awake() override { displayType = DisplayType::None; }
    void Update() override;
    void _OnFrameReady(const std::shared_ptr<GifTexture>& gifTexture, bool isFirstFrame) override;
    void _SetDisplay(int frameIndex) override { _SetTexture(frameIndex); }

private:
    void _SetTexture(int frameIndex);
};
