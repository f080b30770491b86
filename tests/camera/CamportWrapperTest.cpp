/*
 * Follows the camera object from creation to a running preview, then through camera switches,
 * quality changes, ratio choices, resolution searches and pauses. MakeWrapper creates it and
 * returns at once; the start goes on over later frames, and each OnStartedCallback adds its time
 * to started. RunUntilStarted waits for a total count, so tests ask for 2 after a second start, or
 * clear started before making another object. Failing starts and switches are covered too, as the
 * screen must get its callback then as well.
 */
#include <optional>

#include "../platform/support/GoneFrameSource.h"
#include "CameraScene.h"
#include "engine/Debug.h"
#include "engine/core/Engine.h"
#include "foundation/DPlayerPref.h"
#include "media/CommonPathName.h"
#include "platform/SettingsStore.h"

namespace cameratest {
namespace {

using engine::Vector2;

// The camera object as a screen holds it, with every OnStartedCallback written down with its time.
class CamportWrapperTest : public CameraScene {
protected:
    // The recording callback is set before configure runs, so a test may replace it there. The
    // fixture's wrapper is assigned only when MakeCamera returns, so configure has to use the
    // camera it is handed.
    CamportWrapper* MakeWrapper(const std::function<void(CamportWrapper&)>& configure = {}) {
        wrapper = MakeCamera<CamportWrapper>([&](CamportWrapper& camera) {
            camera.OnStartedCallback = [this] { started.push_back(engine::Time::time()); };
            if (configure) configure(camera);
        });
        return wrapper;
    }
    bool RunUntilStarted(std::size_t count = 1, float seconds = 3) {
        return RunUntil([&] { return started.size() >= count; }, seconds);
    }
    // The service's rear camera, and a front camera that is listed but does not open.
    void InstallRearAndUnpluggedFront() {
        InstallMadeCameras([] {
            // The list is built anew for each request and takes just the first device of the
            // synthetic service. The front camera's source is one that is gone, so choosing it
            // fails.
            auto devices = platform::SyntheticCamera::CreateService({})->CreateDeviceQuery()->Devices();
            platform::CameraDeviceSpec front{"Unplugged Front"};
            front.frontFacing = true;
            return std::vector<std::shared_ptr<platform::MediaDevice>>{
                devices[0], std::make_shared<platform::CameraDevice>(front, std::make_unique<platform::testing::GoneFrameSource>())};
        });
    }

    CamportWrapper* wrapper = nullptr;
    std::vector<float> started;
};

TEST_F(CamportWrapperTest, TheFirstStartFitsThePreviewAndTellsTheScreenAFifthOfASecondLater) {
    for (auto capture : {CamportWrapper::PhotoCaptureMethod::CameraOnRenderImage, CamportWrapper::PhotoCaptureMethod::Camport}) {
        SCOPED_TRACE(static_cast<int>(capture));
        started.clear();
        // The texture is static and outlives the camera object. One left from the round before
        // would satisfy the wait below before this camera had shown anything.
        CamportWrapper::previewTexture = {};
        DPlayerPref::LumoraGalleryPath("/tmp/lumora-gallery-of-the-settings");
        platform::SettingsStore::Instance().SetInt(CamportWrapper::kFlashOnByUserKey, 1);
        MakeWrapper([&](CamportWrapper& camera) { camera.photoCaptureType = capture; });
        ASSERT_TRUE(RunUntil([&] { return bool(wrapper->previewTexture); }));
        const float shownAt = engine::Time::time();
        EXPECT_EQ(preview->texture(), wrapper->previewTexture.Get());
        EXPECT_EQ(wrapper->prevWidth, 1280);
        EXPECT_EQ(wrapper->prevHeight, 720);
        // The preview covers the screen and keeps the camera's shape: the height is 1920 and the
        // width 1920 x 1280 / 720, about 3413, so the sides reach beyond the screen.
        EXPECT_NEAR(preview->rectTransform()->sizeDelta().x, 1920 * 1280 / 720.0f, 0.01f) << "filling the screen";
        EXPECT_EQ(preview->rectTransform()->sizeDelta().y, 1920);
        EXPECT_TRUE(wrapper->hasOnStarted);
        EXPECT_EQ(wrapper->useTorchAsFlash, capture != CamportWrapper::PhotoCaptureMethod::Camport);
        EXPECT_EQ(Common::CommonPathName::Instance()._GalleryPath, "/tmp/lumora-gallery-of-the-settings");
        EXPECT_EQ(Camera(0)->FrameRate(), 30);
        EXPECT_TRUE(started.empty());
        // The choice of 1 was stored before the start, but it is not read while the first picture
        // is being shown, only at the ready step checked below.
        EXPECT_FALSE(wrapper->isFlashOnByUser);

        ASSERT_TRUE(RunUntilStarted());
        // The lower bound allows for rounding in summed frame times, the upper one for the frame
        // in which the wait is noticed.
        EXPECT_GE(started[0] - shownAt, 0.2f - 1e-4);
        EXPECT_LT(started[0] - shownAt, 0.2f + 0.02f);
        EXPECT_TRUE(wrapper->isFlashOnByUser) << "the stored choice is read at every camera-ready step";
        EXPECT_EQ(Camera(0)->GetFlashMode(), wrapper->useTorchAsFlash ? platform::FlashMode::Off : platform::FlashMode::On);
        EXPECT_EQ(wrapper->cameraType, CamportWrapper::CameraType::Camport);
        engine::Object::DestroyImmediate(wrapper->gameObject());
    }
}

TEST_F(CamportWrapperTest, APreviewOfAHundredPixelsIsShownButNotFittedUntilTheCameraIsReady) {
    auto tiny = Device("Tiny", false, false, false);
    tiny.resolutions = {{100, 100}};
    InstallCameras({tiny});
    MakeWrapper();
    ASSERT_TRUE(RunUntil([&] { return bool(wrapper->previewTexture); }));
    EXPECT_EQ(preview->texture(), wrapper->previewTexture.Get());
    // A width of 100 does not yet count as a real picture size, so the first picture is shown
    // without a fit and the recorded size stays 0. The ready step has no such limit and makes the
    // square cover the screen at 1920 x 1920.
    EXPECT_EQ(wrapper->prevWidth, 0);
    EXPECT_EQ(preview->rectTransform()->sizeDelta(), (Vector2{100, 100})) << "as made";
    ASSERT_TRUE(RunUntilStarted());
    EXPECT_EQ(wrapper->prevWidth, 100) << "the ready step fits what the camera shows";
    EXPECT_EQ(preview->rectTransform()->sizeDelta(), (Vector2{1920, 1920}));
}

TEST_F(CamportWrapperTest, FittingThePreviewSizesItToTheCamerasResolutionAfterItsDelay) {
    MakeWrapper([](CamportWrapper& camera) { camera.imageDisplayHandler = {}; });
    ASSERT_TRUE(RunUntilStarted());
    // A preview of its own, hidden, beside the camera object.
    auto hidden = engine::New<engine::GameObject>("HiddenPreview", std::make_unique<engine::RectTransform>());
    preview = hidden->AddComponent<engine::RawImage>();
    preview->texture(wrapper->previewTexture.Get());
    wrapper->rawImage = preview;
    // The doubled scale, and the hiding below, are states that a fit has to undo.
    preview->transform()->localScale({2, 2, 1});
    hidden->SetActive(false);
    // The camera now reports 1920 x 1080 while the texture is still 1280 x 720. As the two differ,
    // the results below show which of them a fit used.
    wrapper->SetPreviewResolution({1920, 1080});
    bool completed = false;
    // The second argument chooses the size: false takes the camera's resolution, true the
    // texture's own. The third is the delay in seconds, during which nothing is completed.
    wrapper->SetFitPreview([&] { completed = true; }, false, 0.5f);
    host.RunFor(0.4f);
    EXPECT_FALSE(completed);
    ASSERT_TRUE(RunUntil([&] { return completed; }));
    EXPECT_TRUE(preview->gameObject()->activeSelf());
    EXPECT_EQ(preview->rectTransform()->rect().size(), (Vector2{1920, 1080})) << "the camera's reported size";
    EXPECT_EQ(preview->transform()->localScale(), (engine::Vector3{1, 1, 1}));

    completed = false;
    wrapper->SetFitPreview([&] { completed = true; }, true);
    EXPECT_TRUE(completed) << "at once without a delay";
    EXPECT_EQ(preview->rectTransform()->rect().size(), (Vector2{1280, 720})) << "the texture's own size";
}

TEST_F(CamportWrapperTest, WithoutAPreviewTheScreenIsToldOnceAndGoesOnWithoutTheCamera) {
    enum class Why { Refused, NoCamera, Unplugged };
    for (Why why : {Why::Refused, Why::NoCamera, Why::Unplugged}) {
        SCOPED_TRACE(static_cast<int>(why));
        // A refusal would carry over to the next rounds, and they would then fail for the wrong
        // reason.
        platform::PermissionPolicy::Instance().Reset();
        InstallCameras({});
        if (why == Why::Refused)
            platform::PermissionPolicy::Instance().UserAnswer(platform::PermissionKind::Camera, platform::PermissionStatus::Denied);
        if (why == Why::NoCamera) InstallMadeCameras([] { return std::vector<std::shared_ptr<platform::MediaDevice>>{}; });
        if (why == Why::Unplugged)
            InstallMadeCameras([] {
                return std::vector<std::shared_ptr<platform::MediaDevice>>{std::make_shared<platform::CameraDevice>(
                    platform::CameraDeviceSpec{"Unplugged"}, std::make_unique<platform::testing::GoneFrameSource>())};
            });
        started.clear();
        MakeWrapper();
        ASSERT_TRUE(RunUntilStarted());
        // Runs on well past the first call, so a second one from a late timeout or retry would be
        // counted.
        host.RunFor(1.5f);
        EXPECT_EQ(started.size(), 1u);
        EXPECT_FALSE(preview->texture());
        // An unplugged camera is still listed, so the type is chosen although no picture arrives.
        // When permission is refused or the list is empty there is nothing to choose.
        EXPECT_EQ(wrapper->cameraType, why == Why::Unplugged ? CamportWrapper::CameraType::Camport : CamportWrapper::CameraType::None);
        bool unsupported = false;
        wrapper->SetZoom(0.5f, [&] { unsupported = true; });
        EXPECT_TRUE(unsupported);
        if (why == Why::NoCamera) {
            // The number in a label is one above the camera's position, as in "Front [2]" for
            // index 1, and 0 appears when there is no camera.
            EXPECT_EQ(wrapper->GetCameraFacingLabel(), "Rear [0]");
        }
        engine::Object::DestroyImmediate(wrapper->gameObject());
    }
}

TEST_F(CamportWrapperTest, ASwitchIgnoresFurtherSwitchesUntilItsCameraStartsThenCarriesTheZoomOver) {
    InstallCameras({Device("Rear", false, true, true), Device("Front", true, false, false, {1, 4})});
    MakeWrapper();
    ASSERT_TRUE(RunUntilStarted());
    EXPECT_FLOAT_EQ(wrapper->SetZoom(0.5f), 4.5f);
    std::vector<std::string> labels;
    int ignored = 0;
    wrapper->SwitchCamera([&](const std::string& label) { labels.push_back(label); });
    // These flags are up before SwitchCamera returns. The second request below is therefore
    // dropped, and its callback does not run later either.
    EXPECT_TRUE(wrapper->cameraSwitching);
    EXPECT_TRUE(wrapper->lockPreviewAngle);
    EXPECT_TRUE(wrapper->waitNextFrame);
    wrapper->SwitchCamera([&](const std::string&) { ++ignored; });
    ASSERT_TRUE(RunUntil([&] { return !labels.empty(); }));
    EXPECT_EQ(labels, std::vector<std::string>{"Front [2]"});
    EXPECT_FALSE(wrapper->cameraSwitching);
    EXPECT_FALSE(wrapper->lockPreviewAngle);
    EXPECT_FALSE(Camera(0)->IsRunning());
    // The slider's position is carried over, not the ratio: 1 + 0.5 x 3 = 2.5. The rear camera's
    // 4.5 would lie outside the front camera's range.
    EXPECT_FLOAT_EQ(Camera(1)->ZoomRatio(), 2.5f) << "the slider's half of the front camera's 1 to 4";
    // The label arrives when the new camera shows its picture, and the started callback follows
    // later, so it is waited for separately.
    ASSERT_TRUE(RunUntilStarted(2));
    host.RunFor(1);
    EXPECT_EQ(ignored, 0);
    EXPECT_EQ(started.size(), 2u);

    // A switch asked for by the switch's own callback goes ahead.
    labels.clear();
    // The switching flag is down before the callback runs, so the nested request is accepted. The
    // test of the size keeps the inner switch to a single one.
    wrapper->SwitchCamera([&](const std::string& label) {
        labels.push_back(label);
        if (labels.size() == 1) wrapper->SwitchCamera([&](const std::string& next) { labels.push_back(next); });
    });
    ASSERT_TRUE(RunUntil([&] { return labels.size() == 2; }));
    EXPECT_EQ(labels, (std::vector<std::string>{"Rear [1]", "Front [2]"}));
    EXPECT_FALSE(wrapper->cameraSwitching);
}

TEST_F(CamportWrapperTest, AFailedSwitchIsFinishedWithoutTextureAndItsCallbackRuns) {
    InstallRearAndUnpluggedFront();
    MakeWrapper();
    ASSERT_TRUE(RunUntilStarted());
    std::optional<std::string> label;
    wrapper->SwitchCamera([&](const std::string& facing) { label = facing; });
    ASSERT_TRUE(RunUntil([&] { return label.has_value(); }));
    // The front camera stays the active one although it did not open, so the label names it, and
    // the next switch goes on from there to the rear.
    EXPECT_EQ(*label, "Front [2]");
    EXPECT_FALSE(wrapper->cameraSwitching);
    EXPECT_FALSE(wrapper->lockPreviewAngle);
    // A flag left up would have the object wait for a picture that never comes, and would refuse
    // later switches.
    EXPECT_FALSE(wrapper->waitNextFrame);
    EXPECT_FALSE(preview->texture());

    label.reset();
    wrapper->SwitchCamera([&](const std::string& facing) { label = facing; });
    ASSERT_TRUE(RunUntil([&] { return label.has_value(); })) << "the next switch is not refused";
    EXPECT_EQ(*label, "Rear [1]");
    ASSERT_TRUE(RunUntilStarted(2));
    EXPECT_TRUE(preview->texture());
}

TEST_F(CamportWrapperTest, AFixChainSwitchesTwiceBeforeTheCameraIsReady) {
    // The fix goes from the rear camera to the front one and back before the screen is told. The
    // cameras it starts on the way must not count as new starts, or the chain would begin again
    // without end.
    MakeWrapper([](CamportWrapper& camera) { camera.camFixMethod = CamportWrapper::CameraFixMethod::DoubleSwitchFix; });
    ASSERT_TRUE(RunUntilStarted());
    host.RunFor(1);
    EXPECT_EQ(started.size(), 1u) << "the chain's own starts begin no further chain";
    EXPECT_EQ(wrapper->GetActiveCameraIndex(), 0);
    // The front camera is not active at the end, so a preview texture of its own is the trace that
    // it ran.
    EXPECT_TRUE(Camera(1)->PreviewTexture()) << "the front camera ran in between";
    EXPECT_TRUE(Camera(0)->IsRunning());
    EXPECT_FALSE(wrapper->cameraSwitching);
}

TEST_F(CamportWrapperTest, OfQualityChangesWithinEachOthersDelayOnlyTheLastRestartsThePreview) {
    MakeWrapper();
    ASSERT_TRUE(RunUntilStarted());
    DPlayerPref::LumoraQualitySetting(2);
    // The second argument is a delay in seconds. This change is due at 1.0 and the next, asked for
    // at 0.5, at 1.5. At 1.1 the first has run out but sees another one pending and does nothing,
    // which leaves the counter at 1.
    wrapper->SetPreviewQuality(0, 1);
    host.RunFor(0.5f);
    wrapper->SetPreviewQuality(2, 1);
    host.RunFor(0.6f);
    EXPECT_TRUE(Camera(0)->IsRunning()) << "the first change was overtaken";
    EXPECT_EQ(Camera(0)->PreviewResolution(), (platform::Resolution{1280, 720}));
    EXPECT_EQ(wrapper->setPreviewCounter, 1);
    // The last change stops the camera at 1.5, within the 0.5 seconds allowed from 1.1. The new
    // size shows only once the restarted camera delivers a picture.
    ASSERT_TRUE(RunUntil([&] { return !Camera(0)->IsRunning(); }, 0.5f));
    EXPECT_EQ(wrapper->setPreviewCounter, 0);
    EXPECT_TRUE(wrapper->waitNextFrame);
    ASSERT_TRUE(RunUntil([&] { return wrapper->previewTexture->width() == 1920 && !wrapper->waitNextFrame; }));
    EXPECT_EQ(wrapper->prevWidth, 1920);

    // A quality outside the presets asks for the nearest one.
    wrapper->SetPreviewQuality(7);
    // Without a delay the resolution is set inside the call. Qualities above the presets take the
    // largest and those below take the smallest.
    EXPECT_EQ(Camera(0)->PreviewResolution(), (platform::Resolution{1920, 1080}));
    wrapper->SetPreviewQuality(-3);
    EXPECT_EQ(Camera(0)->PreviewResolution(), (platform::Resolution{800, 600}));
}

TEST_F(CamportWrapperTest, TheScreensRatioBecomesTheSaveRatioToSelectNext) {
    struct Case {
        int width, height;
        Vector2 expected;
        std::size_t options;
    };
    // A ratio is height to width: 2340 to 1080 reduces to 13 to 6. Some keep their familiar form,
    // so 1920 to 1200 is 16 to 10, not 8 to 5. A ratio already among the four options is used
    // where it stands, and another is added as a fifth.
    const Case cases[] = {
        {1080, 1920, {16, 9}, 4},  {1080, 2340, {13, 6}, 5}, {1200, 1920, {16, 10}, 5},
        {1440, 3360, {21, 9}, 5},  {1536, 2048, {4, 3}, 4},  {1920, 1080, {9, 16}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetResolution(c.width, c.height);
        std::optional<Vector2> shown;
        MakeWrapper([&](CamportWrapper& camera) {
            // The callback runs in a later frame, when wrapper is already assigned. It asks for
            // the next ratio, so the position must have been set just before the screen's own.
            camera.OnSetScreenRatio = [&] { shown = wrapper->NextSaveResolutionRatio(); };
        });
        ASSERT_TRUE(RunUntil([&] { return shown.has_value(); }));
        EXPECT_EQ(*shown, c.expected);
        EXPECT_EQ(wrapper->SaveResolutionRatios.size(), c.options);
        EXPECT_EQ(wrapper->DefaultScreenRatio, c.expected);
        // An added ratio sits at the end, position 4. Of the built-in ones 16:9 is at 0 and 4:3 at
        // 2.
        EXPECT_EQ(wrapper->CurrentSaveRatioOption, c.options == 5 ? 4 : (c.expected == Vector2{16, 9} ? 0 : 2));
        engine::Object::DestroyImmediate(wrapper->gameObject());
    }
}

TEST_F(CamportWrapperTest, SaveRatioOptionsWrapAndRefusePositionsOutsideTheList) {
    MakeWrapper();
    // Position 3 is the last of four, so the next step wraps to 0.
    wrapper->CurrentSaveRatioOption = 3;
    EXPECT_EQ(wrapper->NextSaveResolutionRatio(), (Vector2{16, 9}));
    EXPECT_EQ(wrapper->SetSaveResolutionRatio(2), (Vector2{4, 3}));
    // -1 and 4 lie just outside the list. They change nothing, and the ratio already chosen is
    // returned.
    for (int outside : {-1, 4}) {
        EXPECT_EQ(wrapper->SetSaveResolutionRatio(outside), (Vector2{4, 3}));
        EXPECT_EQ(wrapper->CurrentSaveRatioOption, 2);
    }
}

TEST_F(CamportWrapperTest, ResolutionSearchesLogWhatTheCameraOffersAndReportItsLargest) {
    MakeWrapper();
    ASSERT_TRUE(RunUntilStarted());
    engine::LogCapture log;
    std::optional<Vector2> largest;
    wrapper->ResolutionSearch_Preview([&](Vector2 size) { largest = size; });
    ASSERT_TRUE(RunUntil([&] { return largest.has_value(); }));
    EXPECT_EQ(*largest, (Vector2{3264, 2448}));
    // The line gives the count and then the sizes, with the separator also after the last one, so
    // the text has to end with it.
    EXPECT_TRUE(log.Contains("rearPreviewResolutions (5): (640.0, 480.0) | (800.0, 600.0) | (1280.0, 720.0) | "
                             "(1920.0, 1080.0) | (3264.0, 2448.0) | "));
    EXPECT_EQ(wrapper->rearPreviewResolutions.size(), 5u);

    // Photos rendered from the rig's camera have no size of the service's.
    largest.reset();
    wrapper->ResolutionSearch_Photo([&](Vector2 size) { largest = size; });
    ASSERT_TRUE(RunUntil([&] { return largest.has_value(); }));
    EXPECT_EQ(*largest, (Vector2{0, 0}));
    EXPECT_TRUE(log.Contains("Total Test: 69 | rearPhotoResolutions (1): (0.0, 0.0) | "));

    // The capture method is read when a search runs, so changing it on the started camera is
    // enough.
    wrapper->photoCaptureType = CamportWrapper::PhotoCaptureMethod::Camport;
    largest.reset();
    wrapper->ResolutionSearch_Photo([&](Vector2 size) { largest = size; });
    ASSERT_TRUE(RunUntil([&] { return largest.has_value(); }));
    EXPECT_EQ(*largest, (Vector2{3264, 2448}));
    // The list is built anew for a search: it has five entries, not six with the (0, 0) from the
    // search before.
    EXPECT_EQ(wrapper->rearPhotoResolutions.size(), 5u);
}

TEST_F(CamportWrapperTest, AfterAPauseOrResumeTheTorchReturnsToTheUsersChoiceUnlessAPhotoIsShown) {
    MakeWrapper();
    ASSERT_TRUE(RunUntilStarted());
    wrapper->SwitchTorch();
    ASSERT_TRUE(Camera(0)->TorchEnabled());
    for (bool checkingPhoto : {false, true}) {
        wrapper->_checkingPhoto = checkingPhoto;
        // Put out on the device only, as a pause may do, while the user's choice stays "on".
        Camera(0)->TorchEnabled(false);
        engine::Engine::ApplicationPause(true);
        host.RunFor(1.0f);
        EXPECT_FALSE(Camera(0)->TorchEnabled());
        // The torch comes back between 1.0 and 1.2 seconds after the pause. With a photo on screen
        // it stays dark, although the choice is the same.
        host.RunFor(0.2f);
        EXPECT_EQ(Camera(0)->TorchEnabled(), !checkingPhoto);
    }
}

}  // namespace
}  // namespace cameratest
