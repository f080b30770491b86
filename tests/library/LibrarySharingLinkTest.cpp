/*
 * Exercises sharing from the outside: through GifSharing, the preview panel, the gallery's delete
 * and the GIF viewer. Uploads and lookups go to the fixture's service and answer while frames run,
 * so the tests pump the host with RunUntil before they look at a result. What was shared is kept
 * in the "SharedGif" save under a key such as GIF_A, and several tests write it through one class
 * and read it through another. Opened links and copied texts are recorded by the fixture rather
 * than leaving the test.
 */
#include "ShareBarFixture.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "gifcapture/GifCaptureTemplates.h"
#include "gifcapture/player/GifPlayer.h"
#include "gifcapture/preview/LumoraLoopkitPreviewSharePanel.h"
#include "foundation/DPlayerPref.h"
#include "platform/NetworkReachability.h"
#include "library/share/GifSocialShare.h"

namespace {

using librarytest::RunUntil;

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class LibrarySharingLinkTest : public librarytest::ShareBarFixture {};

TEST_F(LibrarySharingLinkTest, PanelSharingUploadsLooksUpAndStoresThroughTheLibrary) {
    GifSharing* sharing = GifSharing::Current();
    ASSERT_NE(sharing, nullptr);
    std::string uploaded;
    int failures = 0;
    sharing->Upload(gifPath, [&](const std::string& id) { uploaded = id; }, [&] { ++failures; });
    // Waiting for either callback ends the wait at once on a failure. Waiting for the id alone
    // would run all 3000 frames, at least 15 seconds with 5 ms each.
    ASSERT_TRUE(RunUntil(host, [&] { return !uploaded.empty() || failures; }));
    EXPECT_EQ(uploaded, "Up0001");

    std::vector<GifSharing::GifRecord> records;
    sharing->GetByIds({uploaded}, [&](const std::vector<GifSharing::GifRecord>& r) { records = r; }, [&] { ++failures; });
    ASSERT_TRUE(RunUntil(host, [&] { return !records.empty() || failures; }));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].id, "Up0001");
    EXPECT_EQ(records[0].originalUrl, service.BaseUrl() + "/media/Up0001/giphy.gif");
    EXPECT_EQ(records[0].bitlyGifUrl, service.BaseUrl() + "/s/Up0001");

    // An unreadable file is one failure, not silence.
    sharing->Upload((data.Path() / "missing.gif").string(), [&](const std::string&) { ADD_FAILURE(); }, [&] { ++failures; });
    ASSERT_TRUE(RunUntil(host, [&] { return failures == 1; }));
    // RunUntil stops at the first failure, so a second report could still be on its way. These
    // extra 40 frames give it time to show up.
    librarytest::Settle(host);
    // The counter is shared by all the calls above, so a total of one also shows that the good
    // upload and the lookup reported no failure.
    EXPECT_EQ(failures, 1);

    sharing->SaveGifGalleryDict("SharedGif", "GIF_A", true, "Up0001", records[0].originalUrl, records[0].bitlyGifUrl);
    const GifSharing::GifGalleryInfo back = sharing->LoadGifGalleryInfo("SharedGif", "GIF_A");
    EXPECT_TRUE(back.isSaved);
    EXPECT_EQ(back.giphyGifUrl, records[0].originalUrl);
    // Reading through SaveManager as well shows that the library writes to the same save as the
    // rest of the app, not to a copy of its own.
    EXPECT_EQ(SaveManager::GetSaveManager("SharedGif").LoadGifGalleryInfo("GIF_A").giphyGifBitlyUrl,
              records[0].bitlyGifUrl);
    // A GIF that was never stored reads as an empty id here, not as an error.
    EXPECT_EQ(sharing->LoadGifGalleryInfo("SharedGif", "GIF_B").giphyGifId, "");
}

TEST_F(LibrarySharingLinkTest, PanelSharesAndMailsOpenTheSiteAddresses) {
    GifSharing* sharing = GifSharing::Current();
    const std::string link = "https://x.test/g";
    // A phone number is passed although the expected address is built with kNoPhoneNumber: for
    // this site the number must leave no trace in the link.
    sharing->ShareTo(static_cast<int>(GifSocialShare::Social::Pinterest), "", "Made with Lumora", link, link,
                     "19876543210", "");
    ASSERT_EQ(links->Opened().size(), 1u);
    EXPECT_EQ(links->Opened()[0], GifSocialShare()._MakeUrl(GifSocialShare::Social::Pinterest, "", "Made with Lumora",
                                                            link, link, GifSocialShare::kNoPhoneNumber, ""));
    sharing->SendEmail("", "Share a GIF", "\n" + link);
    ASSERT_EQ(links->Opened().size(), 2u);
    // A search from the end limited to position 0 is a prefix test. It pins the empty recipient
    // and the %20 for spaces, and leaves the encoding of the body open.
    EXPECT_EQ(links->Opened()[1].rfind("mailto:?subject=Share%20a%20GIF&body=", 0), 0u);
}

TEST_F(LibrarySharingLinkTest, PreviewPanelCopiesTheLinkOfTheUploadedGif) {
    GifCaptureTemplates::RegisterAll();
    // The upload switch and the network answer are set through static calls, so they outlive the
    // panel and are taken back at the end of the test.
    DPlayerPref::LumoraEnableGiphyUpload(true);
    platform::NetworkReachability::Use(
        std::make_shared<platform::FixedNetworkReachability>(platform::Reachability::ViaLocalAreaNetwork));
    using ResourcesManager::PrefabLoader;
    auto* panel = PrefabLoader::Load<LumoraLoopkitPreviewSharePanel>(PrefabLoader::ID::LumoraGif_PreviewAndShare_Prefab,
                                                                     top->transform());
    ASSERT_NE(panel, nullptr);
    panel->Setup(gifPath, "", {});
    // The link is asked for only once the panel has finished loading its GIF.
    ASSERT_TRUE(RunUntil(host, [&] { return panel->isLoadCompleted(); }));
    panel->CopyGifLink();
    // Answers the question that follows the request; the link reaches the clipboard some frames
    // later, after the upload.
    Press("LABEL_Yes");
    const std::string link = service.BaseUrl() + "/media/Up0001/giphy.gif";
    ASSERT_TRUE(RunUntil(host, [&] { return !clipboard->Copied().empty(); }));
    // Comparing the whole list also rules out a second copy. The copied text is the media address,
    // while the short /s/ address is only stored.
    EXPECT_EQ(clipboard->Copied(), (std::vector<std::string>{link}));
    // The test gave the panel just the file path, so the key GIF_A must have been worked out from
    // it.
    const SaveManager::GifGalleryInfo stored = SaveManager::GetSaveManager("SharedGif").LoadGifGalleryInfo("GIF_A");
    EXPECT_TRUE(stored.isSaved);
    EXPECT_EQ(stored.giphyGifId, "Up0001");
    EXPECT_EQ(stored.giphyGifUrl, link);
    EXPECT_EQ(stored.giphyGifBitlyUrl, service.BaseUrl() + "/s/Up0001");
    platform::NetworkReachability::Use(nullptr);
    DPlayerPref::LumoraEnableGiphyUpload(false);
}

TEST_F(LibrarySharingLinkTest, GalleryDropsTheShareInfoOfADeletedGif) {
    SaveManager::GetSaveManager("SharedGif").SaveGifGalleryDict("GIF_A", true, "Up0001", "https://x.test/g", "");
    SaveManager::GetSaveManager("SharedGif").SaveGifGalleryDict("GIF_B", true, "Up0002", "https://x.test/h", "");
    GalleryShareInfo::Delete("GIF_A");
    SaveManager::ForgetAll();  // what was dropped stays dropped after a restart
    EXPECT_FALSE(SaveManager::GetSaveManager("SharedGif").LoadGifGalleryInfo("GIF_A").giphyGifId.has_value());
    // The neighbour survives both the delete and the forgetting, so the delete removed one entry
    // and not the whole save.
    EXPECT_EQ(SaveManager::GetSaveManager("SharedGif").LoadGifGalleryInfo("GIF_B").giphyGifId, "Up0002");
}

TEST_F(LibrarySharingLinkTest, ViewerGetsTheBarOverItsGifAndClosesThroughIt) {
    GifCaptureTemplates::RegisterAll();
    // Stored before the viewer is set up, because the bar is expected to know the id Up0003 right
    // after Setup.
    SaveManager::GetSaveManager("SharedGif").SaveGifGalleryDict("GIF_A", false, "Up0003", "https://x.test/g", "");
    using ResourcesManager::PrefabLoader;
    auto* viewer = PrefabLoader::Load<GifPlayer>(PrefabLoader::ID::GifPlayer_Prefab, top->transform());
    ASSERT_NE(viewer, nullptr);
    int viewerClosed = 0;
    // The closing callback is handed over before the test can get at the bar, so it captures this
    // reference, which is filled in afterwards.
    engine::Ref<SocialShareBar> barRef;
    float barYAtClose = 0;
    viewer->Setup(gifPath, [&] {
        ++viewerClosed;
        // The position is taken inside the callback, since the bar may be gone by the time the
        // wait below returns.
        if (barRef) barYAtClose = barRef->m_ContainerRT->anchoredPosition().y;
    });
    ASSERT_TRUE(viewer->m_SocialShareBar);
    SocialShareBar* bar = viewer->m_SocialShareBar->GetComponent<SocialShareBar>();
    ASSERT_NE(bar, nullptr);
    barRef = bar;
    EXPECT_EQ(bar->gifPath(), gifPath);
    EXPECT_EQ(bar->gifId(), "Up0003");
    EXPECT_EQ(bar->transform()->parent(), viewer->transform());
    host.RunFor(0.5f);

    // The bar's close button closes the viewer, which slides the bar out before it goes.
    const engine::Ref<engine::GameObject> viewerObject(viewer->gameObject());
    bar->m_DBtnClose->m_Button()->onClick().Invoke();
    const float hidden = bar->containerHidePos().y;
    ASSERT_TRUE(RunUntil(host, [&] { return viewerClosed == 1; }));
    // Equality with the hidden position means the slide had ended when the viewer reported its
    // closing, not merely begun.
    EXPECT_EQ(barYAtClose, hidden);
    // Destruction takes effect in a later frame; the reference then tests as false.
    host.RunFrames(2);
    EXPECT_FALSE(viewerObject);
}

}  // namespace
