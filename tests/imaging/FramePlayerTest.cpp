/*
 * Plays short lists of pictures through the Image and RawImage players and checks which frame is
 * current, what the UI element shows and what the callbacks report. Each test puts a player beside
 * its UI element on one object, then calls Play with textures, a folder or a list of addresses.
 * Textures handed over directly are countable as soon as Play returns. Folders and addresses load
 * over time, so those tests set a loading-complete callback first and wait for it before they read
 * the frames. Playback moves on as the test runs host frames, which keeps the timing countable.
 */
#include <gtest/gtest.h>

#include "LoaderFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "imaging/files/FilePathName.h"
#include "imaging/player/Rastel_PlayerImage.h"
#include "imaging/player/Rastel_PlayerRawImage.h"

namespace {

namespace fs = std::filesystem;
using engine::Color32;
using engine::Ref;
using engine::Texture2D;
using Rastel::Rastel_PlayerComponent;
using Rastel::Rastel_PlayerImage;
using Rastel::Rastel_PlayerRawImage;

// The raw pointer stays usable after the local Ref has gone, so a Ref here watches a texture and
// does not keep it alive.
Texture2D* Solid(int w, int h, Color32 c) {
    Ref<Texture2D> t = engine::New<Texture2D>(w, h);
    for (auto& p : t->Pixels()) p = c;
    return t.Get();
}

class FramePlayerTest : public LoaderFixture {
protected:
    // Player stands first in the template list because callers must name it, while Element is
    // deduced from the pointer passed in. The element is added before the player, so it is already
    // on the object when the player arrives.
    template <class Player, class Element>
    Player* Make(Element*& element) {
        auto object = engine::New<engine::GameObject>("Player", std::make_unique<engine::RectTransform>());
        element = object->AddComponent<Element>();
        return object->AddComponent<Player>();
    }
};

// Three frames, the middle one upright, are played with optimising on. The first sets the size for
// the rest: 480x640 scaled to a height of 480 is 360 wide, which leaves (640 - 360) / 2 = 140
// transparent columns on each side.
TEST_F(FramePlayerTest, OptimisedTexturesAreFittedToTheFirstAndReleased) {
    engine::Image* image = nullptr;
    auto* player = Make<Rastel_PlayerImage>(image);
    std::vector<Texture2D*> textures = {Solid(640, 480, {255, 0, 0, 255}), Solid(480, 640, {0, 255, 0, 255}),
                                        Solid(640, 480, {0, 0, 255, 255})};
    // Taken before Play, because the raw pointers in the list dangle once the player has released
    // the textures. A Ref tests false when its object is destroyed.
    std::vector<Ref<Texture2D>> sources(textures.begin(), textures.end());
    int started = 0;
    player->SetOnPlayStartedCallback([&](int w, int h) {
        ++started;
        EXPECT_EQ(w, 640);
        EXPECT_EQ(h, 480);
    });
    player->Play(textures, 10, true);
    for (const auto& source : sources) EXPECT_FALSE(source);
    ASSERT_EQ(player->m_TotalFrame(), 3);
    for (TextureRastel* frame : player->GetTextures()) {
        EXPECT_EQ(frame->m_Width, 640);
        EXPECT_EQ(frame->m_Height, 480);
    }
    const auto& fitted = player->rastelTextures[1].m_Colors;
    // Pixels are stored row by row, so this is row 240, column 0, inside the 140-column bar.
    // Column 320 below is the middle of the picture.
    EXPECT_EQ(fitted[240 * 640 + 0], (Color32{0, 0, 0, 0}));      // side bar
    EXPECT_EQ(fitted[240 * 640 + 320].g, 255);                    // picture
    host.RunFrames(1);
    EXPECT_EQ(started, 1);
    ASSERT_NE(image->sprite(), nullptr);
    // An Image shows its frames through a sprite over the player's one display texture, whereas
    // the RawImage player in the next test hands over the frame's own texture.
    EXPECT_EQ(image->sprite()->texture(), player->_displayTexture2D.Get());
}

// Covers the timed advance first, then stepping by hand, where the index wraps at both ends but
// SetDisplayFrame clamps it.
TEST_F(FramePlayerTest, AdvancesByTheFrameDelayInBothDirections) {
    engine::RawImage* raw = nullptr;
    auto* player = Make<Rastel_PlayerRawImage>(raw);
    std::vector<int> shown;
    player->SetOnPlayingCallback([&](TextureRastel&, int index) { shown.push_back(index); });
    player->Play(std::vector<Texture2D*>{Solid(2, 2, {1, 0, 0, 255}), Solid(2, 2, {2, 0, 0, 255}), Solid(2, 2, {3, 0, 0, 255})}, 6, false);
    host.RunFor(1.05f);  // 1/6 s per frame at 60 frames a second
    // Six frames a second for 1.05 s gives the frame shown at the start and about six advances.
    // Only the first five indices are compared, which leaves room for rounding in the summed frame
    // times.
    ASSERT_GE(shown.size(), 6u);
    EXPECT_EQ((std::vector<int>(shown.begin(), shown.begin() + 5)), (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(raw->texture(), player->rastelTextures[static_cast<std::size_t>(shown.back())].GetTexture2D());

    // Stop puts the index back to 0, and the steps below count from there.
    player->Stop();
    EXPECT_EQ(player->m_CurrentFrameIndex(), 0);
    player->PlayBackward();
    // Backward from 0 wraps to the last of the three frames, 2. Forward from 2 then wraps to 0.
    player->NextFrameIndex();
    EXPECT_EQ(player->m_CurrentFrameIndex(), 2);
    player->PlayForward();
    player->NextFrameIndex();
    EXPECT_EQ(player->m_CurrentFrameIndex(), 0);

    // Index 3 is one past the end and becomes 2; -3 becomes 0.
    player->SetDisplayFrame(player->m_TotalFrame());
    EXPECT_EQ(player->m_CurrentFrameIndex(), 2);
    player->SetDisplayFrame(-3);
    EXPECT_EQ(player->m_CurrentFrameIndex(), 0);
    // A delay of zero is raised to 0.01 s.
    player->SetFrameDelay(2, 0);
    EXPECT_FLOAT_EQ(player->rastelTextures[2].m_delaySec, 0.01f);
}

// The red values 1, 2 and 3 identify the frames, so the test can tell which picture an index leads
// to after the removal.
TEST_F(FramePlayerTest, RemovingAMiddleFrameKeepsTheOthersReachable) {
    engine::RawImage* raw = nullptr;
    auto* player = Make<Rastel_PlayerRawImage>(raw);
    player->Play(std::vector<Texture2D*>{Solid(1, 1, {1, 0, 0, 255}), Solid(1, 1, {2, 0, 0, 255}), Solid(1, 1, {3, 0, 0, 255})}, 10, false);
    player->RemoveTexture(1);
    std::vector<int> reds;
    for (int i = 0; i < 4; ++i) {
        player->NextFrameIndex();
        reds.push_back(player->rastelTextures[static_cast<std::size_t>(player->m_CurrentFrameIndex())]
                           .GetTexture2D()->Pixels()[0].r);
    }
    // With frame 2 gone, indices 0 and 1 hold reds 1 and 3. Playback stood at 0, so the first step
    // lands on 3 and the second wraps to 1.
    EXPECT_EQ(reds, (std::vector<int>{3, 1, 3, 1}));
    player->AddTexture(Solid(1, 1, {4, 0, 0, 255}), 0.1f);
    EXPECT_EQ(player->m_TotalFrame(), 3);
}

TEST_F(FramePlayerTest, OneFrameIsShownOnceAndExtrasWaitForTheFirstAdvance) {
    engine::Image* image = nullptr;
    auto* player = Make<Rastel_PlayerImage>(image);
    int shows = 0;
    player->SetOnPlayingCallback([&](TextureRastel&, int) { ++shows; });
    player->Play(std::vector<Texture2D*>{Solid(4, 4, {9, 9, 9, 255})}, 30, true);
    // At 60 host frames a second this is a third of a second, time for about ten advances at 30 a
    // second, yet a single frame is not shown again.
    host.RunFrames(20);
    EXPECT_EQ(shows, 1);

    auto extraObject = engine::New<engine::GameObject>("Extra", std::make_unique<engine::RectTransform>());
    auto* extra = extraObject->AddComponent<engine::Image>();
    player->AddExtraDestination(extra);
    // Adding the same destination twice keeps one entry.
    player->AddExtraDestination(extra);
    EXPECT_EQ(player->_extraImages.size(), 1u);
    player->Play(std::vector<Texture2D*>{Solid(4, 4, {1, 1, 1, 255}), Solid(4, 4, {2, 2, 2, 255})}, 30, true);
    // One host frame is 1/60 s, shorter than the 1/30 s frame delay, so no advance has happened
    // and the extra image is still bare. Three more frames pass the delay.
    host.RunFrames(1);
    EXPECT_EQ(extra->sprite(), nullptr);
    host.RunFrames(3);
    EXPECT_NE(extra->sprite(), nullptr);
    engine::Object::DestroyImmediate(extraObject.Get());
    // A destroyed destination is dropped from the list while playback goes on; three host frames
    // are 0.05 s, enough for another advance.
    host.RunFrames(3);
    EXPECT_TRUE(player->_extraImages.empty());
}

TEST_F(FramePlayerTest, FolderSourceTakesJpgAndPngInListingOrder) {
    fs::create_directories(m_Data / "seq");
    WritePicture(m_Data / "seq" / "a.jpg", {200, 0, 0, 255});
    // The upper-case extension shows that the filter ignores case. The gif below is left out,
    // hence two frames in the end.
    WritePicture(m_Data / "seq" / "b.PNG", {0, 200, 0, 255});
    WritePicture(m_Data / "seq" / "c.gif", {0, 0, 200, 255});
    engine::Image* image = nullptr;
    auto* player = Make<Rastel_PlayerImage>(image);
    bool complete = false;
    player->SetOnLoadingCompleteCallback([&] { complete = true; });
    player->Play((m_Data / "seq").string(), 5, true);
    ASSERT_TRUE(RunUntil([&] { return complete; }));
    EXPECT_EQ(player->m_TotalFrame(), 2);
    EXPECT_EQ(player->m_State, Rastel_PlayerComponent::PlayerState::Playing);
    EXPECT_FALSE(fs::exists(m_Data / "Pic_0000.png"));  // folders are never cached
}

// Asks for at most five files starting at listing position 8. Ten files exist, so only positions 8
// and 9 are left to play.
TEST_F(FramePlayerTest, FolderWindowStartsAtTheGivenFile) {
    fs::create_directories(m_Data / "ten");
    for (int i = 0; i < 10; ++i)
        WritePicture(m_Data / "ten" / ("p" + std::to_string(i) + ".png"), {static_cast<std::uint8_t>(i * 20), 0, 0, 255});
    // The order of a directory listing need not follow the names, so the expected files come from
    // the same listing call and not from sorted names.
    const auto listed = *FilePathName::Instance().GetFilePaths((m_Data / "ten").string());
    engine::Image* image = nullptr;
    auto* player = Make<Rastel_PlayerImage>(image);
    bool complete = false;
    player->SetOnLoadingCompleteCallback([&] { complete = true; });
    player->Play((m_Data / "ten").string(), 5, false, Rastel::Enum::ImageFormatFiltering::PNG, 5, 8);
    ASSERT_TRUE(RunUntil([&] { return complete; }));
    ASSERT_EQ(player->m_TotalFrame(), 2);
    for (int i = 0; i < 2; ++i) {
        const int red = player->rastelTextures[static_cast<std::size_t>(i)].GetTexture2D()->Pixels()[0].r;
        // File i was painted with red i * 20, so the division gives the file number back: red 180
        // means p9.png. PNG is lossless, which keeps the value exact.
        const std::string expected = "p" + std::to_string(red / 20) + ".png";
        EXPECT_EQ(fs::path(listed[static_cast<std::size_t>(8 + i)]).filename().string(), expected);
    }
}

TEST_F(FramePlayerTest, AddressesFitOnlyTheFirstFrameWhenNotOptimised) {
    engine::Image* image = nullptr;
    auto* player = Make<Rastel_PlayerImage>(image);
    player->LMGT.CacheMode = Rastel::ImageLoaderCacheMode::NoCache;
    bool complete = false;
    player->SetOnLoadingCompleteCallback([&] { complete = true; });
    player->Play(std::vector<std::string>{server.Url("/red.png"), server.Url("/status/404"), server.Url("/blue.png")},
                 1, false, 1000, 512, true);
    ASSERT_TRUE(RunUntil([&] { return complete; }));
    ASSERT_EQ(player->m_TotalFrame(), 2);  // the failed address is skipped
    // Only the first frame takes the requested 1000x512. The blue picture keeps its own width of 3
    // and moves up to index 1, since the failed address leaves no gap.
    EXPECT_EQ(player->rastelTextures[0].m_Width, 1000);
    EXPECT_EQ(player->rastelTextures[0].m_Height, 512);
    EXPECT_EQ(player->rastelTextures[1].m_Width, 3);

    bool batchComplete = false;
    player->SetOnLoadingCompleteCallback([&] { batchComplete = true; });
    player->Play(std::vector<std::string>{server.Url("/red.png"), server.Url("/blue.png")}, 1, false, false);
    ASSERT_TRUE(RunUntil([&] { return batchComplete; }));
    // The second list replaces the first; were it appended, the count would be 4.
    EXPECT_EQ(player->m_TotalFrame(), 2);
}

// Clears the player while its two loads are under way, then gives their answers time to come in
// and frames in which to report. No frame may appear.
TEST_F(FramePlayerTest, ClearDropsTheReportsOfEarlierLoads) {
    engine::Image* image = nullptr;
    auto* player = Make<Rastel_PlayerImage>(image);
    player->LMGT.CacheMode = Rastel::ImageLoaderCacheMode::NoCache;
    player->Play(std::vector<std::string>{server.Url("/red.png"), server.Url("/blue.png")}, 1, true, false);
    host.RunFrames(1);
    player->Clear();
    host.RunFrames(1);
    // The result is not asserted, so the test also goes on if a cancelled load never reached the
    // server.
    RunUntil([&] { return server.RequestCount("/blue.png") > 0 && server.RequestCount("/red.png") > 0; });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    host.RunFrames(5);
    EXPECT_EQ(player->m_TotalFrame(), 0);
}

// An empty texture list returns without touching the frame already loaded, while a missing folder
// clears the player and leaves its state at None.
TEST_F(FramePlayerTest, EmptySourcesPlayNothing) {
    engine::Image* image = nullptr;
    auto* player = Make<Rastel_PlayerImage>(image);
    player->Play(std::vector<Texture2D*>{Solid(2, 2, {1, 1, 1, 255})}, 5, false);
    player->Play(std::vector<Texture2D*>{}, 5, false);
    EXPECT_EQ(player->m_TotalFrame(), 1);  // an empty array does not even clear
    player->Play((m_Data / "missing").string(), 5, true);
    EXPECT_EQ(player->m_TotalFrame(), 0);
    EXPECT_EQ(player->m_State, Rastel_PlayerComponent::PlayerState::None);
}

}  // namespace
