/*
 * Operates the loader demo scene through its own input fields, toggles and button, with the test
 * server supplying the pictures. A tap starts a load, and the disappearance of the loader's object
 * marks its end, whether it succeeded or failed. The tests then compare the shown texture, the
 * cache file, the log and the number of requests.
 */
#include <gtest/gtest.h>

#include "DemoSceneFixture.h"
#include "engine/Debug.h"
#include "engine/ui/RawImage.h"
#include "imaging/demo/ImageLoaderDemo.h"

namespace {

namespace fs = std::filesystem;

class ImageLoaderDemoTest : public DemoSceneFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because it provides the host used here. The scene must be
        // registered before it can be loaded by name, and its objects are looked up after one
        // frame.
        DemoSceneFixture::SetUp();
        ImageLoaderDemo::RegisterScene();
        host.LoadScene("ImageLoaderDemo");
        host.RunFrames(1);
        raw = Named("RawImage")->GetComponent<engine::RawImage>();
    }
    // Taps the load button and waits for the loader's object to go.
    bool Load() {
        Tap("Button_LoadImage");
        return RunUntil([] { return engine::GameObject::Find("[ImageLoader] - 0") == nullptr; });
    }
    engine::RawImage* raw = nullptr;
};

TEST_F(ImageLoaderDemoTest, TheTypedAddressLoadsThroughTheNamedCacheFileOntoThePicture) {
    engine::LogCapture log;
    Type("InputField_Url", server.Url("/red.png"));
    Type("InputField_FileName", "red");
    Type("InputField_FolderName", "Demo");
    ASSERT_TRUE(Load());
    ASSERT_NE(raw->texture(), nullptr);
    EXPECT_EQ(raw->texture()->width(), 4);
    EXPECT_EQ(raw->texture()->height(), 2);
    EXPECT_TRUE(fs::exists(m_Data / "Demo" / "red.jpg")) << "the extension is the demonstration's own";
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "Cache directory: " + (m_Data / "Demo").string() + " (red.jpg)"));

    // Use-cache is on: the second load reads the file, and the first picture gives way.
    engine::Ref<engine::Texture> first(raw->texture());
    ASSERT_TRUE(Load());
    host.RunFrames(1);
    // The count is still 1, so the second picture came from the cache file. It is a new texture,
    // and the replaced one has been destroyed.
    EXPECT_EQ(server.RequestCount("/red.png"), 1);
    ASSERT_NE(raw->texture(), nullptr);
    EXPECT_NE(raw->texture(), first.Get());
    EXPECT_FALSE(first);
}

TEST_F(ImageLoaderDemoTest, WithBothSwitchesOffNothingIsCachedAndAFailureKeepsThePicture) {
    Type("InputField_Url", server.Url("/red.png"));
    Type("InputField_FileName", "red");
    Type("InputField_FolderName", "Demo");
    // Both toggles start switched on, so one tap each turns them off.
    Tap("Toggle_UseCache");
    Tap("Toggle_Replace");
    ASSERT_TRUE(Load());
    engine::Ref<engine::Texture> shown(raw->texture());
    ASSERT_TRUE(shown);
    EXPECT_FALSE(fs::exists(m_Data / "Demo" / "red.jpg"));

    engine::LogCapture log;
    // Fails just the next request. With caching off the second tap must ask the server again,
    // which makes two requests, and the earlier picture stays on display.
    server.FailNext("/red.png", 1, 404);
    ASSERT_TRUE(Load());
    EXPECT_EQ(server.RequestCount("/red.png"), 2);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Fail loading, file not exist? Load Path/Url: " +
                                                           server.Url("/red.png") + "\nCache Path: " +
                                                           (m_Data / "Demo" / "red.jpg").string()));
    EXPECT_EQ(raw->texture(), shown.Get());
}

}  // namespace
