#include <gtest/gtest.h>

#include <memory>

#include "DemoSceneFixture.h"
#include "engine/Debug.h"
#include "engine/ui/Text.h"
#include "imaging/demo/FramePlayerDemo.h"
#include "platform/RecordingUrlOpener.h"

namespace {

namespace fs = std::filesystem;
using engine::LogType;

class FramePlayerDemoTest : public DemoSceneFixture {
protected:
    void SetUp() override {
        DemoSceneFixture::SetUp();
        platform::UrlOpener::Use(opener);
        FramePlayerDemo::RegisterScene();
        host.LoadScene("FramePlayerDemo");
        host.RunFrames(1);
        demo = Named("FramePlayerDemo")->GetComponent<FramePlayerDemo>();
        player = Named("DisplayImage")->GetComponent<Rastel::Rastel_PlayerImage>();
    }
    void TearDown() override {
        platform::UrlOpener::Use(nullptr);
        DemoSceneFixture::TearDown();
    }
    void AddUrl(const std::string& url) {
        Type("InputField_Url", url);
        Tap("Button_AddUrl");
    }
    std::string ShownUrls() { return Named("Text_ShowUrls")->GetComponent<engine::Text>()->text(); }
    engine::Vector2 BannerSize() {
        return static_cast<engine::RectTransform*>(Named("DisplayImage")->transform())->sizeDelta();
    }

    std::shared_ptr<platform::RecordingUrlOpener> opener = std::make_shared<platform::RecordingUrlOpener>();
    FramePlayerDemo* demo = nullptr;
    Rastel::Rastel_PlayerImage* player = nullptr;
};

TEST_F(FramePlayerDemoTest, TheAddressListTakesEachAddressOnceAndClears) {
    const std::string red = server.Url("/red.png"), blue = server.Url("/blue.png");
    AddUrl(red);
    AddUrl(blue);
    AddUrl(red);
    EXPECT_EQ(demo->m_ImageUrls, (std::vector<std::string>{red, blue}));
    EXPECT_EQ(ShownUrls(), red + "\n" + blue + "\n");

    Tap("Button_ClearUrl");
    EXPECT_TRUE(demo->m_ImageUrls.empty());
    EXPECT_EQ(ShownUrls(), "");
    engine::LogCapture log;
    Tap("Button_PlayImagesByUrl");
    EXPECT_TRUE(log.Contains(LogType::Warning, "Url or file path is empty! Please add complete image link or local "
                                               "path in the ImageUrls list first."));
    EXPECT_EQ(player->m_TotalFrame(), 0);
}

TEST_F(FramePlayerDemoTest, ListedAddressesPlayThroughTheTypedCacheAndTheBannerOpensTheFrameOnShow) {
    const std::string red = server.Url("/red.png"), blue = server.Url("/blue.png");
    AddUrl(red);
    AddUrl(blue);
    Type("InputField_FileNamePrefix", "Shot");
    Type("InputField_FolderName", "Banner");
    engine::LogCapture log;
    Tap("Button_PlayImagesByUrl");
    ASSERT_TRUE(RunUntil([&] { return log.Contains("(A) OnLoadingComplete Callback, texture count: 2"); }));
    host.RunFrames(2);

    // Every frame is fitted to the first, which is fitted into 1000 x 512; the last one lingers.
    ASSERT_EQ(player->m_TotalFrame(), 2);
    for (TextureRastel* frame : player->GetTextures()) {
        EXPECT_EQ(frame->m_Width, 1000);
        EXPECT_EQ(frame->m_Height, 512);
    }
    EXPECT_FLOAT_EQ(player->rastelTextures[1].m_delaySec, 3);
    EXPECT_TRUE(log.Contains("(A) OnPlayStarted Callback - Current texture size: 1000 x 512"));
    EXPECT_TRUE(log.Contains("(A) OnPlaying Callback CurrentFrameIndex: 0 Width x Height: 1000 * 512"));
    EXPECT_FLOAT_EQ(BannerSize().x, 900);
    EXPECT_NEAR(BannerSize().y, 460.8f, 0.01f);
    // Use-cache is on by default; the typed prefix and folder name the cache files.
    EXPECT_TRUE(fs::exists(m_Data / "Banner" / "Shot_0000.png"));
    EXPECT_TRUE(fs::exists(m_Data / "Banner" / "Shot_0001.png"));

    player->Pause();
    const int shown = player->m_CurrentFrameIndex();
    Tap("DisplayImage");
    EXPECT_TRUE(log.Contains("--> OnBannerButtonClick (Open Event URL/Call related functions) - CurrentFrameIndex: " +
                             std::to_string(shown)));
    EXPECT_EQ(opener->Opened(), (std::vector<std::string>{demo->m_ImageUrls[static_cast<std::size_t>(shown)]}));
}

TEST_F(FramePlayerDemoTest, TheTypedFolderPlaysItsPicturesWithoutTouchingTheCache) {
    fs::create_directories(m_Data / "Shots");
    WritePicture(m_Data / "Shots" / "a.png", {200, 0, 0, 255});
    WritePicture(m_Data / "Shots" / "b.jpg", {0, 200, 0, 255});
    WritePicture(m_Data / "Shots" / "c.gif", {0, 0, 200, 255});
    Type("InputField_FolderName", "Shots");
    engine::LogCapture log;
    Tap("Button_PlayLocalFolderImages");
    ASSERT_TRUE(RunUntil([&] { return log.Contains("(B) OnLoadingComplete Callback, texture count: 2"); }));
    host.RunFrames(2);
    EXPECT_EQ(player->m_TotalFrame(), 2);
    EXPECT_TRUE(log.Contains("(B) OnPlayStarted Callback - Current texture size: 1000 x 512"));
    EXPECT_TRUE(log.Contains("(B) OnPlaying Callback CurrentFrameIndex: 0  Size: 1000 x 512"));
    EXPECT_FALSE(fs::exists(m_Data / "Shots" / "Pic_0000.png")) << "a folder plays without its cache";
}

TEST_F(FramePlayerDemoTest, AFolderNameThatLeavesTheCacheIsRefused) {
    fs::create_directories(m_Data.parent_path() / "Outside");
    WritePicture(m_Data.parent_path() / "Outside" / "a.png", {200, 0, 0, 255});
    for (const std::string& folder : {std::string("../Outside"), (m_Data.parent_path() / "Outside").string()}) {
        engine::LogCapture log;
        Type("InputField_FolderName", folder);
        Tap("Button_PlayLocalFolderImages");
        host.RunFrames(5);
        EXPECT_TRUE(log.Contains(LogType::Warning, "refused the folder " + folder)) << folder;
        EXPECT_EQ(player->m_TotalFrame(), 0) << folder;
    }
    fs::remove_all(m_Data.parent_path() / "Outside");
}

}  // namespace
