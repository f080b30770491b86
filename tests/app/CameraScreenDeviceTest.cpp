/*
 * Runs the camera screen on different sets of synthetic cameras and checks what the user would
 * read off it: mask bands, captions, the camera list and the status notice. Tests that need
 * particular cameras install the service before the scene loads, then let host run frames so that
 * the cover, fades and camera answers can pass. State is read straight from Manager(), which gives
 * the screen's single live manager. Locale supplies the expected words where the screen shows a
 * translated label.
 */
#include <gtest/gtest.h>

#include "CameraScreenFixture.h"
#include "camera/CameraStatusNotice.h"
#include "foundation/Locale.h"

namespace {

using CameraScreenDeviceTest = CameraScreenFixture;

// Copies a standard device, entry 1 for a front camera and entry 0 otherwise, so the change below
// stays local. Without zoom the range shrinks to 1 to 1, which leaves the zoom slider nothing to
// act on.
platform::SyntheticCameraConfig::Device Camera(bool front, bool zoom) {
    platform::SyntheticCameraConfig::Device device = platform::SyntheticCamera::StandardDevices()[front ? 1 : 0];
    if (!zoom) device.spec.zoomRange = {1, 1};
    return device;
}

// Worked for 4 : 3: the picture is 1080 * 4 / 3 = 1440 high, so each band is (1920 - 1440) / 2 =
// 240, and 1680 is 1920 - 240. For 1 : 2 the bands are 690 and the offset 1230. 16 : 9 fills 1920
// exactly, so no mask shows.
TEST_F(CameraScreenDeviceTest, TheSaveRatioMasksFollowTheRatioOnAPortraitScreen) {
    OpenCameraScreen();
    struct Case {
        engine::Vector2 ratio;
        bool shown;
        engine::Vector2 maskAMax, maskBMin;
    };
    // On 1080 x 1920: 4 : 3 leaves 1440 in the middle, 1 : 2 leaves 540; both give top and bottom bands.
    for (const Case& c : {Case{{16, 9}, false, {}, {}}, Case{{4, 3}, true, {0, -1680}, {0, 1680}},
                          Case{{1, 2}, true, {0, -1230}, {0, 1230}}, Case{{1, 1}, true, {0, -1500}, {0, 1500}}}) {
        SCOPED_TRACE(std::to_string(c.ratio.x) + " : " + std::to_string(c.ratio.y));
        Manager().SetDisplayMaskRegion(c.ratio);
        EXPECT_EQ(Manager().displayRegionMaskA->activeSelf(), c.shown);
        EXPECT_EQ(Manager().displayRegionMaskB->activeSelf(), c.shown);
        // The offsets of a hidden mask are not checked, so the 16 : 9 case leaves them empty.
        if (!c.shown) continue;
        auto* a = static_cast<engine::RectTransform*>(Manager().displayRegionMaskA->transform());
        auto* b = static_cast<engine::RectTransform*>(Manager().displayRegionMaskB->transform());
        EXPECT_NEAR(a->offsetMax().y, c.maskAMax.y, 0.5f);
        EXPECT_NEAR(b->offsetMin().y, c.maskBMin.y, 0.5f);
        EXPECT_EQ(a->offsetMin(), engine::Vector2(0, 0));
        EXPECT_EQ(b->offsetMax(), engine::Vector2(0, 0));
    }
    // An int picks an entry of the ratio list, while a Vector2 must match one of its entries.
    Manager().SetSaveResolutionRatio(2);
    EXPECT_EQ(TextOf(Manager().text_Resolution), "4 : 3");
    host->RunFrames(2);
    KeepScreenshot("lumora-camera-masks-4-3.png");
    Manager().SetSaveResolutionRatio(engine::Vector2{7, 5});
    EXPECT_EQ(TextOf(Manager().text_Resolution), "4 : 3") << "a ratio outside the list changes nothing";
    Manager().SetSaveResolutionRatio(engine::Vector2{1, 1});
    EXPECT_EQ(TextOf(Manager().text_Resolution), "1 : 1");
}

TEST_F(CameraScreenDeviceTest, ThreeCamerasOpenAListAndTwoSwitchAtOnce) {
    // The number in brackets is the place in the whole list, while R and F count rear and front
    // cameras apart. Rear, front, rear therefore gives R1, F1, R2.
    InstallCameras({Camera(false, true), Camera(true, true), Camera(false, true)});
    OpenCameraScreen();
    Tap("Btn_SwitchCamera");
    const std::string front = Locale::t("LABEL_161"), rear = Locale::t("LABEL_162");
    EXPECT_EQ(ListTitles(), (std::vector<std::string>{"[1] " + rear + " R1", "[2] " + front + " F1", "[3] " + rear + " R2"}));
    KeepScreenshot("lumora-camera-three-cameras.png");
    // Item indexes start at 0 and the caption counts from 1, so index 1 ends up as "Front [2]".
    PickListItem(1);
    host->RunFor(0.5f);
    EXPECT_EQ(TextOf(Manager().text_Camera), "Front [2]");
    EXPECT_FALSE(Manager()._isSwitchingCamera) << "the first answer ends the switch; the list stays";
    EXPECT_FALSE(ListTitles().empty());

    // The scene is loaded afresh so that the screen starts over with the new service. The cover
    // comes back with it and has to be passed again before the tap.
    InstallCameras({});
    host->LoadScene(CameraScreen::kSceneName);
    host->RunFrames(2);
    PassCover();
    Tap("Btn_SwitchCamera");
    host->RunFor(0.5f);
    EXPECT_TRUE(ListTitles().empty());
    EXPECT_EQ(TextOf(Manager().text_Camera), "Front [2]");
}

TEST_F(CameraScreenDeviceTest, SuperScaleCyclesAndMissingZoomTorchAndFlashSaySo) {
    InstallCameras({Camera(true, false)});
    OpenCameraScreen();
    std::vector<std::string> captions;
    // Five presses go once round the five captions, one of them empty, so the last one, "L2", is
    // also the level the screen started from.
    for (int i = 0; i < 5; ++i) {
        Manager().ChangeSuperScale();
        captions.push_back(TextOf(Manager().text_SuperScale));
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"L3", "L4", "", "L1", "L2"}));
    engine::Slider* zoom = Named("Slider_Zoom")->GetComponent<engine::Slider>();
    zoom->value(60);
    host->RunFrames(1);
    EXPECT_EQ(TextOf(Manager().text_ShowValue), Locale::t("LABEL_34"));
    EXPECT_GT(Manager()._showValueTimeFlag, 1.5f);
    EXPECT_EQ(TextOf(Manager().text_LED), "Off");
    EXPECT_EQ(TextOf(Manager().text_FlashMode), "Off");
    // The image behind the LED icon must take no raycasts, so a tap cannot reach a torch the
    // camera lacks.
    EXPECT_FALSE(Manager().image_Led->transform()->parent()->gameObject()->GetComponent<engine::Image>()->raycastTarget());
}

TEST_F(CameraScreenDeviceTest, WithoutACameraTheCoverLeavesAndTheScreenSaysWhy) {
    // The service itself exists but its device query returns an empty list, which is a different
    // case from a camera that stays silent.
    platform::CameraService::Install(std::make_unique<platform::CameraService>(
        "none", [] { return std::vector<std::shared_ptr<platform::MediaDevice>>{}; }));
    OpenCameraScreen();
    EXPECT_EQ(StartGreetingCover::Instance(), nullptr);
    ASSERT_TRUE(Manager().m_CameraStatus);
    EXPECT_EQ(Manager().m_CameraStatus->CurrentReason(), CameraStatusNotice::Reason::NoCamera);
    EXPECT_EQ(Named("Text_CameraStatus")->GetComponent<engine::Text>()->text(), Locale::t("LABEL_CameraUnavailable"));
    Tap("Btn_Effect");
    EXPECT_TRUE(Manager().effectEnabled) << "the rest of the screen still works";
}

TEST_F(CameraScreenDeviceTest, ACameraThatNeverAnswersIsNamedWhenTheCoverLeaves) {
    platform::SyntheticCameraConfig config;
    // The answer would come after a million seconds, far beyond the run, so only the cover's own
    // time limit can end the wait.
    config.latency = 1e6;
    platform::CameraService::Install(platform::SyntheticCamera::CreateService(config));
    // The cover is left up here because its leaving is what the test is about.
    OpenCameraScreen(false);
    host->RunFor(13);
    EXPECT_EQ(StartGreetingCover::Instance(), nullptr) << "the forced countdown";
    EXPECT_EQ(Manager().m_CameraStatus->CurrentReason(), CameraStatusNotice::Reason::NoAnswer);
}

}  // namespace
