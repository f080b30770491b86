/*
 * Checks what a scene change does to objects, events and time. SetUp registers two scenes with one
 * recorder each and loads the lobby; the tests then ask for another scene and run a frame, because
 * LoadScene only takes effect at the end of one. Refs taken beforehand show which objects died,
 * and HookLog shows which hooks ran. The last test asks for a scene that was never registered.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/host/TestHost.h"
#include "HookLog.h"

namespace {

using enginetest::HookLog;
using enginetest::MakeRecorder;
using enginetest::Recorder;

class SceneTest : public testing::Test {
protected:
    void SetUp() override {
        // Must come before the lobby is loaded, so that the log starts with the hooks of this
        // test's own scene.
        HookLog().clear();
        engine::SceneManager::RegisterScene("Lobby", [] { MakeRecorder("lobby object"); });
        engine::SceneManager::RegisterScene("Camera", [] { MakeRecorder("camera object"); });
        host.LoadScene("Lobby");
    }
    engine::TestHost host;
};

// Asks for a scene load from its Update.
class Loader : public engine::Behaviour {
public:
    // Empty means there is nothing to ask for. Update clears it after asking, so each assignment
    // leads to a single request.
    std::string scene;
    bool stillHereAfterAsking = false;

protected:
    void Update() override {
        if (scene.empty()) return;
        engine::SceneManager::LoadScene(scene);
        stillHereAfterAsking = engine::GameObject::Find("lobby object") != nullptr;
        scene.clear();
    }
};

TEST_F(SceneTest, LoadHappensAtTheEndOfTheFrameAndReplacesTheSceneObjects) {
    engine::Ref<engine::GameObject> lobby = engine::GameObject::Find("lobby object");
    Loader* loader = engine::New<engine::GameObject>("loader")->AddComponent<Loader>();
    loader->scene = "Camera";
    std::string loadedName;
    // The listener writes to a local variable and sceneLoaded is static, so it has to be removed
    // before the test returns.
    int listener = engine::SceneManager::sceneLoaded.Add([&](engine::Scene& s) { loadedName = s.name(); });

    host.RunFrames(1);
    engine::SceneManager::sceneLoaded.Remove(listener);
    EXPECT_EQ(loadedName, "Camera");
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Camera");
    EXPECT_FALSE(lobby);
    EXPECT_NE(engine::GameObject::Find("camera object"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().rootCount(), 1) << "the loader went with the lobby";
    // Only the presence of these two entries is required; their order and any other hooks are left
    // open.
    EXPECT_THAT(HookLog(), testing::IsSupersetOf({"lobby object:OnDestroy", "camera object:Awake"}));
}

// An object marked to be kept moves into a scene of its own, and a child added to it later lives
// there with it. The plain recorder stays in the lobby and dies with it.
TEST_F(SceneTest, KeptObjectsSurviveAndOthersDie) {
    Recorder* kept = MakeRecorder("[Manager]");
    engine::Object::DontDestroyOnLoad(kept);
    Recorder* keptChild = MakeRecorder("kept child", kept->transform());
    engine::Ref<Recorder> keptRef = kept, childRef = keptChild;
    engine::Ref<engine::GameObject> plain = MakeRecorder("plain")->gameObject();
    EXPECT_EQ(kept->gameObject()->scene(), &engine::SceneManager::DontDestroyOnLoadScene());

    engine::SceneManager::LoadScene("Camera");
    host.RunFrames(1);
    EXPECT_TRUE(keptRef);
    EXPECT_TRUE(childRef);
    EXPECT_FALSE(plain);
    EXPECT_EQ(engine::GameObject::Find("[Manager]"), kept->gameObject()) << "kept objects are still found";
    // A survivor is not woken a second time by the new scene.
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "[Manager]:Awake"), 1);
}

// The call on a child gives a warning and no protection: the child is destroyed with the lobby
// like its parent.
TEST_F(SceneTest, KeepingAChildIsRefused) {
    engine::LogCapture log;
    Recorder* parent = MakeRecorder("parent");
    Recorder* child = MakeRecorder("child", parent->transform());
    engine::Ref<Recorder> childRef = child;
    engine::Object::DontDestroyOnLoad(child);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "root objects"));
    engine::SceneManager::LoadScene("Camera");
    host.RunFrames(1);
    EXPECT_FALSE(childRef);
}

// 30 frames at 60 per second make 0.5 seconds. The load falls at the end of frame 31 and puts the
// level time back to 0, then 6 frames bring it to 0.1. The total time is not reset and reads 37 /
// 60, about 0.617.
TEST_F(SceneTest, TimeSinceLevelLoadStartsAgainWithEachScene) {
    host.RunFrames(30);
    EXPECT_NEAR(engine::Time::timeSinceLevelLoad(), 0.5f, 1e-4f);
    engine::SceneManager::LoadScene("Camera");
    host.RunFrames(1);
    EXPECT_NEAR(engine::Time::timeSinceLevelLoad(), 0.0f, 1e-4f);
    host.RunFrames(6);
    EXPECT_NEAR(engine::Time::timeSinceLevelLoad(), 0.1f, 1e-4f);
    EXPECT_NEAR(engine::Time::time(), 31.0f / 60 + 0.1f, 1e-4f);
}

// LoadScene accepts the name without complaint to the caller; the error shows up in the log and
// the current scene stays as it was.
TEST_F(SceneTest, UnknownSceneIsLoggedAndChangesNothing) {
    engine::LogCapture log;
    engine::SceneManager::LoadScene("Nowhere");
    host.RunFrames(1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Nowhere"));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Lobby");
    EXPECT_NE(engine::GameObject::Find("lobby object"), nullptr);
}

}  // namespace
