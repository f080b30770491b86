/*
 * Plays the frame player demo through its user interface and checks what a user would notice: the
 * address list, the frames shown, the cache files, the log and the address opened by a tap. Each
 * test types into named fields and taps named buttons through DemoSceneFixture, then lets the host
 * run frames so that input, loading and drawing can happen. Because loading spans several frames,
 * the playback tests wait for the completion message in the log before they look at the player.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "DemoSceneFixture.h"
#include "engine/Debug.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/ui/ScreenCompositor.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "imaging/demo/FramePlayerDemo.h"
#include "platform/RecordingUrlOpener.h"

namespace {

namespace fs = std::filesystem;
using engine::LogType;

class FramePlayerDemoTest : public DemoSceneFixture {
protected:
    void SetUp() override {
        DemoSceneFixture::SetUp();
        // Installed before the scene loads, so a tap on the banner is recorded instead of opening
        // a browser.
        platform::UrlOpener::Use(opener);
        // The scene is loaded by name, so it has to be registered first. The lookups come after a
        // frame has run.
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
    // Type erases the field first, so calling this repeatedly adds separate addresses instead of
    // one growing string.
    void AddUrl(const std::string& url) {
        Type("InputField_Url", url);
        Tap("Button_AddUrl");
    }
    std::string ShownUrls() { return Named("Text_ShowUrls")->GetComponent<engine::Text>()->text(); }
    engine::Vector2 BannerSize() {
        return static_cast<engine::RectTransform*>(Named("DisplayImage")->transform())->sizeDelta();
    }

    std::shared_ptr<platform::RecordingUrlOpener> opener = std::make_shared<platform::RecordingUrlOpener>();
    // Plain pointers to components found in the loaded scene; the fixture does not own them.
    FramePlayerDemo* demo = nullptr;
    Rastel::Rastel_PlayerImage* player = nullptr;
};

// A toggle that is off must still be seen to be there: its box stands out from its panel, and the
// mark fills the box once it is on.
TEST_F(FramePlayerDemoTest, AToggleThatIsOffStillShowsItsBox) {
    host.RunFrames(1);
    engine::GameObject* toggle = Named("Toggle_Replace");
    ASSERT_FALSE(toggle->GetComponent<engine::Toggle>()->isOn());
    // Samples the last composed screen at a fraction of the object's width and half its height.
    // Corners 0 and 2 are diagonal, so together they give both extents. A frame must have been
    // drawn since the last change, or the colour is stale.
    auto pixelAt = [](engine::Transform* transform, float across) {
        engine::Vector3 corners[4];
        static_cast<engine::RectTransform*>(transform)->GetWorldCorners(corners);
        const int x = static_cast<int>(corners[0].x + (corners[2].x - corners[0].x) * across);
        const int y = static_cast<int>((corners[0].y + corners[2].y) / 2);
        engine::RenderTexture* screen = engine::ScreenCompositor::ScreenTexture();
        return screen->Pixels()[static_cast<std::size_t>(y) * screen->width() + x];
    };
    // Sums the differences of red, green and blue, from 0 to 765, and leaves out alpha. The bytes
    // are promoted to int, so a negative difference does not wrap round.
    auto distance = [](engine::Color32 a, engine::Color32 b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    engine::Transform* box = toggle->transform()->Find("Box");
    ASSERT_NE(box, nullptr);
    // Near the right end of the toggle, where the panel is expected to be bare.
    const engine::Color32 panel = pixelAt(toggle->transform(), 0.97f);
    const engine::Color32 off = pixelAt(box, 0.5f);
    EXPECT_GT(distance(off, panel), 90) << "the box of an off toggle must stand out from its panel";
    Tap("Toggle_Replace");
    // Tap has already run three frames, so the screen holds the new state by now.
    EXPECT_GT(distance(pixelAt(box, 0.5f), off), 90) << "the mark shows once the toggle is on";
}

TEST_F(FramePlayerDemoTest, TheAddressListTakesEachAddressOnceAndClears) {
    const std::string red = server.Url("/red.png"), blue = server.Url("/blue.png");
    AddUrl(red);
    AddUrl(blue);
    AddUrl(red);
    // The repeated red address is dropped and the order of first entry kept. The label ends each
    // address with a line break, the last one too.
    EXPECT_EQ(demo->m_ImageUrls, (std::vector<std::string>{red, blue}));
    EXPECT_EQ(ShownUrls(), red + "\n" + blue + "\n");

    Tap("Button_ClearUrl");
    EXPECT_TRUE(demo->m_ImageUrls.empty());
    EXPECT_EQ(ShownUrls(), "");
    engine::LogCapture log;
    Tap("Button_PlayImagesByUrl");
    EXPECT_TRUE(log.Contains(LogType::Warning, "Url or file path is empty! Please add complete image link or local "
                                               "path in the ImageUrls list first."));
    // An empty list must stop at the warning: nothing is loaded and the player keeps zero frames.
    EXPECT_EQ(player->m_TotalFrame(), 0);
}

TEST_F(FramePlayerDemoTest, ListedAddressesPlayThroughTheTypedCacheAndTheBannerOpensTheFrameOnShow) {
    const std::string red = server.Url("/red.png"), blue = server.Url("/blue.png");
    AddUrl(red);
    AddUrl(blue);
    // Prefix and folder are typed before the play button is tapped, since the cache files asserted
    // below are named after them.
    Type("InputField_FileNamePrefix", "Shot");
    Type("InputField_FolderName", "Banner");
    engine::LogCapture log;
    Tap("Button_PlayImagesByUrl");
    ASSERT_TRUE(RunUntil([&] { return log.Contains("(A) OnLoadingComplete Callback, texture count: 2"); }));
    // The start and playing messages are checked below, so playback gets two more frames after
    // loading completes.
    host.RunFrames(2);

    // Every frame is fitted to the first, which is fitted into 1000 x 512; the last one lingers.
    ASSERT_EQ(player->m_TotalFrame(), 2);
    for (TextureRastel* frame : player->GetTextures()) {
        EXPECT_EQ(frame->m_Width, 1000);
        EXPECT_EQ(frame->m_Height, 512);
    }
    // Index 1 is the last of the two frames, and its delay is 3 seconds.
    EXPECT_FLOAT_EQ(player->rastelTextures[1].m_delaySec, 3);
    EXPECT_TRUE(log.Contains("(A) OnPlayStarted Callback - Current texture size: 1000 x 512"));
    EXPECT_TRUE(log.Contains("(A) OnPlaying Callback CurrentFrameIndex: 0 Width x Height: 1000 * 512"));
    EXPECT_FLOAT_EQ(BannerSize().x, 900);
    // The banner keeps the frame's proportions at a width of 900: 512 * 900 / 1000 = 460.8.
    EXPECT_NEAR(BannerSize().y, 460.8f, 0.01f);
    // Use-cache is on by default; the typed prefix and folder name the cache files.
    EXPECT_TRUE(fs::exists(m_Data / "Banner" / "Shot_0000.png"));
    EXPECT_TRUE(fs::exists(m_Data / "Banner" / "Shot_0001.png"));

    // The tap runs three frames, in which the player could move on. Pausing keeps the index read
    // here equal to the one the click handler sees.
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
    // The GIF lies among the pictures but is not played: the count expected below is 2, not 3.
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
    // A real picture waits outside, so zero frames can only come from the refusal and not from an
    // empty folder.
    WritePicture(m_Data.parent_path() / "Outside" / "a.png", {200, 0, 0, 255});
    for (const std::string& folder : {std::string("../Outside"), (m_Data.parent_path() / "Outside").string()}) {
        // A new capture for each folder, so the second pass can't be satisfied by the first one's
        // warning.
        engine::LogCapture log;
        Type("InputField_FolderName", folder);
        Tap("Button_PlayLocalFolderImages");
        // Gives a load that was wrongly started some frames to show itself.
        host.RunFrames(5);
        EXPECT_TRUE(log.Contains(LogType::Warning, "refused the folder " + folder)) << folder;
        EXPECT_EQ(player->m_TotalFrame(), 0) << folder;
    }
    // The folder sits beside m_Data, so the test removes it itself. No fatal assertion in this
    // body can skip the line.
    fs::remove_all(m_Data.parent_path() / "Outside");
}

}  // namespace
