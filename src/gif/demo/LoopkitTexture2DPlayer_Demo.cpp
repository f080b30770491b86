/*
 * Sends the textures of several GIF players to one raw image and one sprite renderer. The scene
 * builder fills the public fields; Start then gives the first path to the player component and
 * each further path to the facade, with a holder object of its own. They all report to the same
 * method, so the texture reported last is the one on show.
 */
#include "gif/demo/LoopkitTexture2DPlayer_Demo.h"

#include "engine/core/SceneManager.h"
#include "gif/Lkp.h"
#include "gif/demo/DemoScene.h"

void LoopkitTexture2DPlayer_Demo::RegisterScene() {
    engine::SceneManager::RegisterScene(kSceneName, [] {
        DemoScene::MainCamera()->backgroundColor(engine::Color(0.1f, 0.1f, 0.15f, 1));
        engine::RectTransform* canvas = DemoScene::Canvas("Canvas");
        auto* demo = canvas->gameObject()->AddComponent<LoopkitTexture2DPlayer_Demo>();
        demo->m_GifUrls = {DemoScene::LogoPath(), DemoScene::LogoPath(), DemoScene::LogoPath()};
        demo->m_RawImage = DemoScene::Box(canvas, "RawImage", 0, 500, 800, 400)->gameObject()->AddComponent<engine::RawImage>();
        auto sprite = engine::New<engine::GameObject>("Renderer");
        sprite->transform()->position({0, -2, 0});
        demo->m_Renderer = sprite->AddComponent<engine::SpriteRenderer>();
        demo->m_TexturePlayer = engine::New<engine::GameObject>("TexturePlayer")->AddComponent<LoopkitPlayerTexture2D>();
    });
}

void LoopkitTexture2DPlayer_Demo::Start() {
    // The callbacks hold a Ref and test it, so a texture reported after the demo is gone is
    // ignored.
    const engine::Ref<LoopkitTexture2DPlayer_Demo> self = this;
    auto onTexture = [self](engine::Texture2D* texture) {
        if (self) self->OnTexture(texture);
    };
    if (m_TexturePlayer && !m_GifUrls.empty()) {
        m_TexturePlayer->Play(m_GifUrls[0], false);
        m_TexturePlayer->OnTexture2DCallback = onTexture;
    }
    // Index 0 belongs to the component above, so three paths give GifHolder1 and GifHolder2, named
    // Texture2D_1 and Texture2D_2.
    for (std::size_t i = 1; i < m_GifUrls.size(); ++i) {
        auto holder = engine::New<engine::GameObject>("GifHolder" + std::to_string(i));
        Lkp::iPlayGif(m_GifUrls[i], holder.Get(), LoopkitPlayer::TextureCallback(onTexture),
                      "Texture2D_" + std::to_string(i));
    }
}

void LoopkitTexture2DPlayer_Demo::OnTexture(engine::Texture2D* texture) {
    // A null texture still reaches the raw image but leaves the renderer's sprite as it was.
    if (m_RawImage) m_RawImage->texture(texture);
    if (!m_Renderer || !texture) return;
    // The players hand out the same texture every frame; a sprite is made once per texture.
    if (m_SpriteTexture.Get() != texture) {
        engine::Object::Destroy(m_Sprite.Get());
        m_SpriteTexture = texture;
        // The rect covers the whole texture: 300 x 200 pixels give Rect(0, 0, 300, 200).
        m_Sprite = engine::Sprite::Create(texture,
                                          engine::Rect(0, 0, static_cast<float>(texture->width()),
                                                       static_cast<float>(texture->height())),
                                          {0.5f, 0.5f}, 100.0f);
    }
    m_Renderer->sprite(m_Sprite.Get());
}

// The sprite was created by this class, so it is released here; the texture comes from a player
// and is left alone.
void LoopkitTexture2DPlayer_Demo::OnDestroy() { engine::Object::Destroy(m_Sprite.Get()); }
