/*
 * Takes a short recording from its start to a finished GIF, driven by the time since the level
 * loaded. Start configures the manager and begins recording, Update recolours the camera and later
 * asks for the save, and the manager's callbacks report progress, success or failure. Two flags
 * keep the end message and the save request to one per instance.
 */
#include "gif/demo/SimpleStartDemo.h"

#include <cmath>
#include <random>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "gif/LoopkitManager.h"
#include "gif/demo/DemoScene.h"

namespace {

// Seconds since the level loaded; recording goes on for one more second after the game-over
// message.
constexpr float kGameOverAt = 11;
constexpr float kSaveAt = 12;

}  // namespace

void SimpleStartDemo::RegisterScene() {
    engine::SceneManager::RegisterScene(kSceneName, [] {
        engine::Camera* camera = DemoScene::MainCamera();
        engine::RectTransform* canvas = DemoScene::Canvas("Canvas");
        auto* demo = canvas->gameObject()->AddComponent<SimpleStartDemo>();
        demo->m_Camera = camera;
        demo->m_Text = DemoScene::Label(canvas, 0, 64);
    });
}

void SimpleStartDemo::Show(const std::string& text) {
    if (m_Text) m_Text->text(text);
    engine::Debug::Log("[SimpleStartDemo] " + text);
}

void SimpleStartDemo::Start() {
    LoopkitManager& manager = LoopkitManager::Instance();
    manager.SetRecordSettings(true, 300, 300, 3, 15, 1, 30);
    manager.StartRecord(m_Camera ? m_Camera.Get() : engine::Camera::main());
    Show("Game Started\nStart Record..");
}

void SimpleStartDemo::Update() {
    // The fixed seed gives the same series of random numbers in each run. Being static, the
    // generator carries on for a second instance instead of restarting.
    static std::mt19937 random(7);
    std::uniform_real_distribution<float> channel(0, 1);
    if (m_Camera) m_Camera->backgroundColor(engine::Color(channel(random), channel(random), channel(random), 1));
    const float time = engine::Time::timeSinceLevelLoad();
    if (!m_GameOver && time >= kGameOverAt) {
        m_GameOver = true;
        Show("Game Over");
    }
    if (m_Saving || time < kSaveAt) return;
    // Set before the request, so later frames keep changing the colour but cannot ask for the save
    // again.
    m_Saving = true;
    const engine::Ref<SimpleStartDemo> self = this;
    LoopkitManager::Instance().StopAndSaveRecord(
        {},
        [self](int, float progress) {
            // Rounded up to a whole percent: 0.421 shows as 43%.
            if (self) self->Show("Making Gif : " + std::to_string(static_cast<int>(std::ceil(progress * 100))) + "%");
        },
        [self](int, const std::string& path) {
            if (self) self->Saved(path);
        },
        "MyGif",
        [](const std::string& path) {
            engine::Debug::LogError("[SimpleStartDemo] The gif file could not be written: " + path);
            // A failed save must end a windowless run too, since Saved is not reached from here.
            if (quitWhenSaved) engine::Application::Quit();
        });
}

void SimpleStartDemo::Saved(const std::string& path) {
    Show("The gif file is created, find the path in the debug console.");
    LoopkitManager::Instance().Clear();
    engine::Debug::Log("[SimpleStartDemo] " + path);
    if (quitWhenSaved) engine::Application::Quit();
}
