/*
 * Follows the hub from opening to its end. The rule behind the cases is that closing an idle hub
 * destroys it, while a hub still recording or encoding is hidden, stays registered and offers its
 * status bar as the way back. Once such work is over, Close_IfNotWorkingAndShowing removes a
 * hidden hub but leaves a shown one alone. The tests combine the static flags, the hub's position
 * and the requests noted by the recording screen to tell these states apart.
 */
#include <gtest/gtest.h>

#include "GifCaptureScene.h"
#include "ui/DBlockLayerComponent.h"

namespace gifcapturetest {
namespace {

class GifPanelTest : public GifCaptureScene {
protected:
    void SetUp() override {
        GifCaptureScene::SetUp();
        Ready();
        // The camera knows its save ratio only some time after starting, and the panels work with
        // that ratio.
        ASSERT_TRUE(RunUntil([&] { return rig->camportWrapper->CurrentSaveResolutionRatio.x > 0; }, 5));
    }
    GifPanel* Hub() {
        hub = MakeHub();
        // Returns after the slide-in, so positions can be compared with the final ones.
        Settle();
        return hub.Get();
    }
    static bool Registered(GifPanel* panel) {
        for (const auto& go : DDialogManager::allDialogsGO)
            if (go.Get() == panel->gameObject()) return true;
        return false;
    }
    bool StatusBarUsable() const {
        DButton* bar = hub->m_DBtnStatusBar.Get();
        // Both conditions are needed: a bar can be active and yet take no taps.
        return bar->gameObject()->activeSelf() && bar->m_Button()->interactable();
    }
    // Turns false once the hub is destroyed, which is how the tests tell a removed hub from a
    // hidden one; a plain pointer could not show it.
    engine::Ref<GifPanel> hub;
};

TEST_F(GifPanelTest, SetupSlidesInShowingTheStoredTabAndStoresNothing) {
    // The stored tab is 2 and stays 2: the later switch to tab 1 must not be written back.
    DPlayerPref::LumoraGifMainPanelOption(2);
    Hub();
    EXPECT_TRUE(GifPanel::IsShowing);
    EXPECT_TRUE(Registered(hub.Get()));
    EXPECT_EQ(hub->m_MainOptions->selectedIndex, 2);
    EXPECT_TRUE(hub->m_PicToGifPanel->IsBasicPanelShowing);
    EXPECT_FALSE(hub->m_GifRecorderPanel->IsBasicPanelShowing);
    // The slide has ended exactly at its target, not merely near it.
    EXPECT_EQ(hub->m_GifPanelRT->localPosition(), hub->_gifPanelShowPos);
    EXPECT_FALSE(StatusBarUsable());

    hub->m_MainOptions->SetSelection(1);
    Settle();
    EXPECT_TRUE(hub->m_GifRecorderPanel->IsBasicPanelShowing);
    EXPECT_FALSE(hub->m_PicToGifPanel->IsBasicPanelShowing);
    EXPECT_EQ(DPlayerPref::LumoraGifMainPanelOption(), 2) << "opening and switching store nothing";
}

TEST_F(GifPanelTest, AnIdleHubIsDestroyedWhenClosedAndTheGalleryTabIsNeverStored) {
    DPlayerPref::LumoraGifMainPanelOption(1);
    Hub();
    // Selecting tab 0 opens the gallery at once, and its close callback lands in galleryCloses.
    hub->m_MainOptions->SetSelection(0);
    ASSERT_EQ(gifScreen.galleryCloses.size(), 1u);
    hub->Close();
    Settle();
    EXPECT_FALSE(hub) << "an idle hub goes";
    EXPECT_FALSE(GifPanel::IsShowing);
    EXPECT_EQ(GifPanel::Current(), nullptr);
    // Closing with the gallery tab selected must leave the earlier 1 in place, or the next hub
    // would open on the gallery.
    EXPECT_EQ(DPlayerPref::LumoraGifMainPanelOption(), 1);
    // The gallery closes after the hub went: the camera screen is asked for a new one.
    gifScreen.galleryCloses[0]();
    EXPECT_EQ(gifScreen.hubRequests, 1);
}

TEST_F(GifPanelTest, ClosingTheGalleryReturnsToTheCaptureTabChosenBefore) {
    DPlayerPref::LumoraGifMainPanelOption(1);
    Hub();
    // Differs from the stored 1 on purpose. Returning to 2 shows that the hub remembers the tab of
    // this session and does not read the stored one.
    hub->m_MainOptions->SetSelection(2);
    Settle();
    hub->m_MainOptions->SetSelection(0);
    Settle();
    ASSERT_EQ(gifScreen.galleryCloses.size(), 1u);
    gifScreen.galleryCloses[0]();
    Settle();
    EXPECT_EQ(hub->m_MainOptions->selectedIndex, 2);
    EXPECT_TRUE(hub->m_PicToGifPanel->IsBasicPanelShowing);
}

TEST_F(GifPanelTest, TheToolbarButtonWhileRecordingHidesTheHubAndTheStatusBarLeadsBack) {
    Hub();
    GifRecorderPanel* recorder = hub->m_GifRecorderPanel.Get();
    Tap(recorder->m_BtnStartRec.Get());
    // Well within the one-second duration, so the recording is still running when the hub is
    // hidden.
    host.RunFor(0.3f);
    // One tap does two things: it asks for the toolbar and closes the hub.
    Tap(hub->m_DBtnGifToolbar.Get());
    EXPECT_EQ(gifScreen.toolbars, std::vector<std::string>{"GifPanel"});
    Settle();
    ASSERT_TRUE(hub) << "a busy hub is only hidden";
    EXPECT_FALSE(GifPanel::IsShowing);
    EXPECT_TRUE(GifPanel::IsGifRecording()) << "the recording goes on";
    EXPECT_EQ(recorder->recorderState(), LoopkitRecorder::RecorderState::Recording);
    EXPECT_EQ(hub->m_GifPanelRT->localPosition(), hub->_gifPanelHidePos);
    EXPECT_TRUE(Registered(hub.Get()));
    EXPECT_TRUE(StatusBarUsable());
    EXPECT_TRUE(hub->m_IconGifRecording->enabled());

    // A second close of the hidden busy hub changes nothing.
    hub->Close();
    // Time enough for a wrongly started slide or destruction to finish and be noticed.
    Settle();
    EXPECT_TRUE(hub);
    // The bar merely asks the camera screen for the hub. The recording screen counts the request,
    // so ShowPanels is called by hand below.
    Tap(hub->m_DBtnStatusBar.Get());
    EXPECT_EQ(gifScreen.hubRequests, 1);
    hub->ShowPanels();
    Settle();
    EXPECT_TRUE(GifPanel::IsShowing);
    EXPECT_FALSE(StatusBarUsable());
    // Ends the recording, so that the scene is not torn down in the middle of it.
    Tap(recorder->m_BtnCancelRec.Get());
}

TEST_F(GifPanelTest, AHiddenHubGoesOnceItsLastGifIsSavedAndStaysWhileAnotherEncodes) {
    Hub();
    GifRecorderPanel* recorder = hub->m_GifRecorderPanel.Get();
    Tap(recorder->m_BtnStartRec.Get());
    // Slightly more than the one-second duration, so all frames are there before the hub is
    // hidden.
    host.RunFor(1.1f);
    // A photo series waits for its encoding meanwhile.
    GifPanel::IsP2GifEncoding(true);
    hub->Close();
    Settle();
    // The finish button works on the hidden hub as well, since the panel is still alive.
    Tap(recorder->m_BtnFinishRec.Get());
    ASSERT_TRUE(Until([&] { return !gifScreen.previews.empty(); }));
    // The hub had its chance to go after the save; it must still be there, because the flag set
    // above counts as work.
    host.RunFrames(30);
    ASSERT_TRUE(hub) << "the photo series' encoding keeps the hub";
    EXPECT_TRUE(StatusBarUsable());

    GifPanel::IsP2GifEncoding(false);
    // Nothing announces the end of the faked photo encoding, so the check that follows real work
    // is called directly.
    GifPanel::Close_IfNotWorkingAndShowing();
    host.RunFrames(1);
    // After a single frame the panel may have moved by less than 50 units. A slide starting from
    // the hidden position would fail the lower bound.
    const float y = hub->m_GifPanelRT->localPosition().y;
    EXPECT_LE(y, hub->_gifPanelShowPos.y);
    EXPECT_GT(y, hub->_gifPanelShowPos.y - 50) << "it slides down from its shown position";
    Settle();
    EXPECT_FALSE(hub);
    // The list entry may be removed or just empty; either way no living dialog is left at its end.
    EXPECT_TRUE(DDialogManager::allDialogsGO.empty() || !DDialogManager::allDialogsGO.back());
}

TEST_F(GifPanelTest, SetupClearsTheCaptureFlagsAndACloseOfAShownHubIsHeldOff) {
    // Raised before the hub exists, as an interrupted capture might leave them. Setup has to drop
    // them or the new hub would count as busy from the start.
    GifPanel::IsGifRecording(true);
    GifPanel::IsP2GifPhotoTaking(true);
    Hub();
    EXPECT_FALSE(GifPanel::IsGifRecording());
    EXPECT_FALSE(GifPanel::IsP2GifPhotoTaking());
    // No work is left at this point, so being shown is the one thing that keeps the hub.
    GifPanel::Close_IfNotWorkingAndShowing();
    Settle();
    EXPECT_TRUE(hub) << "the user is looking at it";
}

TEST_F(GifPanelTest, AFullScreenPreviewHidesTheCameraScreenUntilItIsClosed) {
    Hub();
    auto controls = engine::New<engine::GameObject>("CameraUI", std::make_unique<engine::RectTransform>());
    // Without this the screen has no camera controls to hide.
    gifScreen.cameraControls = controls->transform();
    std::vector<engine::Ref<engine::RenderTexture>> frames;
    for (int i = 0; i < 3; ++i) frames.push_back(engine::New<engine::RenderTexture>(40, 30, 24));
    hub->PreviewGif(frames, 40, 30, 10, ImageRotator::Rotation::Left, top->transform());
    host.RunFrames(5);
    // The preview builds its own objects and hands none back, so they are looked up by name.
    engine::GameObject* container = engine::GameObject::Find("[GIF Container]");
    ASSERT_NE(container, nullptr);
    EXPECT_NE(container->GetComponent<DBlockLayerComponent>(), nullptr) << "it takes the touches";
    EXPECT_FALSE(controls->activeSelf());
    // The rig is switched off as well, not just its controls covered.
    EXPECT_FALSE(rig->gameObject()->activeSelf());
    engine::GameObject* preview = engine::GameObject::Find("[Preview GIF]");
    ASSERT_NE(preview, nullptr);
    EXPECT_NEAR(preview->transform()->localRotation().eulerAngles().z, 90, 0.01f) << "a quarter turn for Left";
    EXPECT_GT(static_cast<engine::RectTransform*>(preview->transform())->sizeDelta().x, 0) << "sized by its first frame";

    engine::GameObject* close = engine::GameObject::Find("CloseButton");
    ASSERT_NE(close, nullptr);
    Tap(close->GetComponent<DButton>());
    // One frame lets the destruction take effect, after which the container can no longer be
    // found.
    host.RunFrames(1);
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_TRUE(rig->gameObject()->activeSelf());
    EXPECT_EQ(engine::GameObject::Find("[GIF Container]"), nullptr);
}

}  // namespace
}  // namespace gifcapturetest
