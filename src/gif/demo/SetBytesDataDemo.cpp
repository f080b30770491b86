/*
 * Shows one GIF on two image players while only the first is given a path. Start plays the logo on
 * the source, whose decode callback hands the bytes to the destination. RegisterScene sets both
 * player fields, and without a source nothing starts.
 */
#include "gif/demo/SetBytesDataDemo.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "gif/demo/DemoScene.h"

namespace {

// Both boxes are 400 high, so at y 350 and -350 they span 150 to 550 and -550 to -150, with a gap
// of 300 between them.
LoopkitPlayerImage* ImagePlayer(engine::Transform* canvas, const char* name, float y) {
    engine::RectTransform* box = DemoScene::Box(canvas, name, 0, y, 800, 400);
    box->gameObject()->AddComponent<engine::Image>();
    return box->gameObject()->AddComponent<LoopkitPlayerImage>();
}

}  // namespace

void SetBytesDataDemo::RegisterScene() {
    engine::SceneManager::RegisterScene(kSceneName, [] {
        DemoScene::MainCamera()->backgroundColor(engine::Color(0.1f, 0.1f, 0.15f, 1));
        engine::RectTransform* canvas = DemoScene::Canvas("Canvas");
        auto* demo = canvas->gameObject()->AddComponent<SetBytesDataDemo>();
        demo->m_PlayerImageBytesSource = ImagePlayer(canvas, "Source", 350);
        demo->m_PlayerImageBytesDestination = ImagePlayer(canvas, "Destination", -350);
    });
}

void SetBytesDataDemo::Start() {
    if (!m_PlayerImageBytesSource) return;
    m_PlayerImageBytesSource->Play(DemoScene::LogoPath(), false);
    const engine::Ref<SetBytesDataDemo> self = this;
    m_PlayerImageBytesSource->SetOnDecodeCompleteCallback([self](const LoopkitPlayerComponent::DecodedResult&) {
        if (self) self->SetBytesFromSourceToDestination();
    });
}

void SetBytesDataDemo::SetBytesFromSourceToDestination() {
    // Runs from the decode callback, by which time either player may be gone; the hand-over is
    // then skipped.
    if (m_PlayerImageBytesSource && m_PlayerImageBytesDestination)
        m_PlayerImageBytesDestination->SetBytes(m_PlayerImageBytesSource->GetBytes(), true);
}
