#include "PreviewFixture.h"
#include "engine/render/Camera.h"
#include "gif/Lkp.h"

namespace {

// A panel opened on a named recorder plays its frames through the player of the same name and
// clears the recorder only once the player has taken every frame.
TEST_F(PreviewFixture, ANamedRecorderIsClearedOnceItsFramesHaveLoaded) {
    auto cameraObject = engine::New<engine::GameObject>("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor({0.2f, 0.5f, 0.8f, 1});
    Lkp::iSetRecordSettings(true, 64, 64, 1, 10, 0, 20);
    Lkp::iStartRecord(camera, std::string("Rec1"));
    host->RunFor(0.6f);
    Lkp::iPauseRecord("Rec1");
    ASSERT_NE(Lkp::iGetRecorder("Rec1"), nullptr);
    ASSERT_FALSE(Lkp::iGetRecorder("Rec1")->Frames().empty());

    std::vector<float> loading;
    actions.m_PlayerLoadingProgress = [&](float p) {
        loading.push_back(p);
        // Until the last frame is in, the recorder still holds them.
        if (p < 1) {
            EXPECT_FALSE(Lkp::iGetRecorder("Rec1")->Frames().empty());
        }
    };
    Open(gifPath, "Rec1");
    ASSERT_TRUE(RunUntil([&] { return panel->isLoadCompleted(); }));
    EXPECT_EQ(panel->Player(), Lkp::iGetPlayer("Rec1"));
    EXPECT_TRUE(Lkp::iGetRecorder("Rec1")->Frames().empty());
    EXPECT_GT(loading.size(), 1u);
    ASSERT_TRUE(panel->Player()->gifTextures());
    EXPECT_FALSE(panel->Player()->gifTextures()->empty());

    panel->Close();
    host->RunFor(1.0f);
    EXPECT_EQ(Lkp::iGetPlayer("Rec1")->playerComponent(), nullptr);
}

}  // namespace
