#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RawImage.h"
#include "gif/LoopkitPlayerTexture2D.h"

// Plays GIFs on texture players, one directly and two through the facade with a scene object, and
// puts every texture they report on a raw image and on a sprite renderer.
class LoopkitTexture2DPlayer_Demo : public engine::Behaviour {
public:
    static constexpr const char* kSceneName = "LoopkitTexture2DPlayer_Demo";
    static void RegisterScene();

    std::vector<std::string> m_GifUrls;
    engine::Ref<LoopkitPlayerTexture2D> m_TexturePlayer;
    engine::Ref<engine::RawImage> m_RawImage;
    engine::Ref<engine::SpriteRenderer> m_Renderer;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnTexture(engine::Texture2D* texture);

    engine::Ref<engine::Texture2D> m_SpriteTexture;
    engine::Ref<engine::Sprite> m_Sprite;
};
