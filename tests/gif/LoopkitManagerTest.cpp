#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "PlayerFixture.h"
#include "RecorderScene.h"
#include "engine/Debug.h"
#include "engine/core/SceneManager.h"
#include "gif/GifSplashScreen.h"
#include "gif/LoopkitManager.h"
#include "platform/SettingsStore.h"

namespace {

using engine::Ref;
using PlayerState = LoopkitPlayerComponent::PlayerState;

class LoopkitManagerTest : public PlayerFixture {};

// One recording and one playback: a new one replaces (and clears) the old; settings go to the
// recorder while one exists.
TEST_F(LoopkitManagerTest, TheManagerHoldsOneRecordingAndOnePlayback) {
    giftest::RecorderScene scene(90, 160);
    host.RunFrames(1);
    LoopkitManager& manager = LoopkitManager::Instance();
    EXPECT_EQ(manager.gameObject()->Name(), "[LoopkitManager]");
    engine::LogCapture log;
    manager.PausePlayer();
    manager.PlayGif(static_cast<engine::RawImage*>(nullptr));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Player not found!"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "GIF recorder not found!"));

    manager.SetRecordSettings(false, 16, 16, 1, 90, 0, 10);
    manager.StartRecord();
    EXPECT_EQ(manager.m_Fps, 60) << "held to m_MaxFps";
    ASSERT_TRUE(manager.m_GifRecorder);
    EXPECT_EQ(manager.m_GifRecorder->FPS(), 30) << "the recorder's own bound";
    manager.SetGifRotation(ImageRotator::Rotation::Right);
    EXPECT_EQ(manager.m_GifRecorder->Rotation(), ImageRotator::Rotation::Right);
    EXPECT_EQ(manager.m_Rotation, ImageRotator::Rotation::None) << "kept for the next recording";
    host.RunFrames(10);

    std::vector<std::string> saved;
    manager.StopAndSaveRecord({}, {}, [&](int, const std::string& path) { saved.push_back(path); }, "quick");
    ASSERT_TRUE(RunUntil([&] { return !saved.empty(); }));
    EXPECT_EQ(manager.m_CurrentGifPath, saved.front());
    EXPECT_EQ(platform::SettingsStore::Instance().GetString(LoopkitManager::PP_LastGifPathKey), saved.front());
    EXPECT_FALSE(manager.m_GifRecorder) << "auto clear forgets the recorder";
    EXPECT_FALSE(scene.camera->GetComponent<LoopkitRecorderComponent>());

    // A path play ends a recording that is still there.
    manager.StartRecord(scene.camera.Get(), {}, {}, false);
    host.RunFrames(2);
    engine::RawImage* raw = engine::New<engine::GameObject>("Raw")->AddComponent<engine::RawImage>();
    std::vector<float> loading;
    manager.PlayGif(saved.front(), raw, [&](float p) { loading.push_back(p); });
    EXPECT_FALSE(manager.m_GifRecorder);
    host.RunFrames(1);
    EXPECT_FALSE(scene.camera->GetComponent<LoopkitRecorderComponent>());
    ASSERT_TRUE(RunUntil([&] { return !loading.empty() && loading.back() >= 1.0f; }, 20));
    host.RunFrames(3);
    EXPECT_EQ(std::count(loading.begin(), loading.end(), 1.0f), 1);
    EXPECT_EQ(manager.m_GifPlayer->State(), PlayerState::Playing);
    manager.Clear();
    EXPECT_FALSE(manager.m_GifPlayer);
}

// A save that cannot be written is reported to the optional callback, and auto clear still frees
// the camera for the next recording.
TEST_F(LoopkitManagerTest, AFailedSaveIsReportedAndTheCameraIsFreed) {
    giftest::RecorderScene scene(90, 160);
    host.RunFrames(1);
    LoopkitManager& manager = LoopkitManager::Instance();
    manager.SetRecordSettings(false, 16, 16, 1, 15, 0, 10);
    manager.StartRecord(scene.camera.Get());
    host.RunFrames(8);
    manager.m_GifRecorder->recorderCom->SaveFolder = (m_Folder / "gone").string();
    std::vector<std::string> failed;
    int saved = 0;
    manager.StopAndSaveRecord({}, {}, [&](int, const std::string&) { ++saved; }, "x",
                              [&](const std::string& path) { failed.push_back(path); });
    ASSERT_TRUE(RunUntil([&] { return !failed.empty(); }));
    EXPECT_EQ(saved, 0);
    EXPECT_FALSE(manager.m_GifRecorder);
    host.RunFrames(1);
    EXPECT_FALSE(scene.camera->GetComponent<LoopkitRecorderComponent>());
}

// The splash plays the logo once, waiting for the share of the decode it is given, then opens
// the next screen a frame after the last frame.
TEST_F(LoopkitManagerTest, TheSplashPlaysTheLogoOnceThenOpensTheNextScreen) {
    for (float share : {0.0f, 1.0f}) {
        SCOPED_TRACE(share);
        bool opened = false;
        engine::SceneManager::RegisterScene("AfterSplash", [&] { opened = true; });
        GifSplashScreen::RegisterScene("AfterSplash");
        host.LoadScene(GifSplashScreen::kSceneName);
        auto* splash = engine::GameObject::FindObjectOfType<GifSplashScreen>();
        ASSERT_TRUE(splash);
        splash->m_DecodeProgressToStartPlayer = share;
        // ".gif" is added only when missing.
        splash->m_GifFileName = share == 0.0f ? "Logo" : "Logo.gif";
        const Ref<engine::Image> cover = splash->m_ImageCover;

        std::vector<int> shown;
        bool movedBeforeDecoded = false;
        // How long frames were on show while the rest still decoded: a busy machine can decode the
        // whole logo before the first frame's delay is over, and then there was nothing to move over.
        using Clock = std::chrono::steady_clock;
        std::optional<Clock::time_point> firstPartlyDecoded;
        double partlyDecodedSeconds = 0;
        float frameInterval = 0;
        while (!opened && shown.size() < 2000) {
            host.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            LoopkitManager* manager = LoopkitManager::HasInstance() ? &LoopkitManager::Instance() : nullptr;
            if (!manager || !manager->m_GifPlayer || !manager->m_GifPlayer->playerComponent()) continue;
            LoopkitPlayerComponent* player = manager->m_GifPlayer->playerComponent();
            if (player->gifTextures->empty()) continue;
            if (shown.empty() || shown.back() != player->spriteIndex) shown.push_back(player->spriteIndex);
            if (player->IsLoadingComplete()) continue;
            if (player->spriteIndex > 0) movedBeforeDecoded = true;
            if (!firstPartlyDecoded) firstPartlyDecoded = Clock::now();
            partlyDecodedSeconds = std::chrono::duration<double>(Clock::now() - *firstPartlyDecoded).count();
            frameInterval = player->interval();
        }
        ASSERT_TRUE(opened) << "the next screen opens";
        // The step to the last frame stops the player (which rewinds it), so frame 28 was the
        // last one seen before the manager was cleared.
        ASSERT_GE(shown.size(), 28u) << ::testing::PrintToString(shown);
        EXPECT_EQ(shown.back(), 28);
        EXPECT_EQ(std::count(shown.begin(), shown.end(), 29), 0);
        if (share == 1.0f) {
            EXPECT_FALSE(movedBeforeDecoded) << "the player waits for the whole logo";
        } else if (partlyDecodedSeconds > 3.0 * frameInterval) {
            EXPECT_TRUE(movedBeforeDecoded) << "the player starts at once";
        }
        EXPECT_FALSE(cover && cover->gameObject()->activeSelf());
    }
}

}  // namespace
