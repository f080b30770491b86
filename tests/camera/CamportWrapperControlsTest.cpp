/*
 * Drives a started camera object through its user-facing controls and checks the effect on three
 * sides: the device returned by Camera(index), the stored settings, and the preview image. A test
 * installs devices if it needs special ones, calls Start, then acts on wrapper. Start leaves the
 * flash and torch counters at zero, so a test counts only the callbacks that its own calls cause.
 * Tests that start more than one camera object destroy the old one and zero startedCount first,
 * because the wait in Start ends as soon as that count is above zero.
 */
#include <cstdlib>
#include <optional>

#include "CameraScene.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/ui/ScreenCompositor.h"
#include "foundation/DPlayerPref.h"
#include "platform/SettingsStore.h"
#include "ui/AudioPlayer.h"

namespace cameratest {
namespace {

using engine::Color32;
using engine::Rect;

// The controls of a started camera object.
class CamportWrapperControlsTest : public CameraScene {
protected:
    // The test's configure step runs after the three counting callbacks are set, so it can change
    // the camera before it starts. Starting may itself touch flash and torch, which is why both
    // counters are cleared only after the wait.
    void Start(const std::function<void(CamportWrapper&)>& configure = {}) {
        wrapper = MakeCamera<CamportWrapper>([&](CamportWrapper& camera) {
            camera.OnStartedCallback = [this] { ++startedCount; };
            camera.OnSetFlashMode = [this] { ++flashCalls; };
            camera.OnSetTorch = [this] { ++torchCalls; };
            if (configure) configure(camera);
        });
        ASSERT_TRUE(RunUntil([&] { return startedCount > 0; }));
        flashCalls = torchCalls = 0;
    }
    // Makes the active camera the one at that position without waiting for its pictures.
    void Activate(int index) {
        wrapper->activeCameraIndex = index;
    }
    // u and v are fractions of the texture's size and must stay below 1, or the index leaves the
    // row or the image. At a width of 1280, u = 0.97 gives x = 1241.
    static Color32 TexturePixel(const engine::Texture2D& texture, float u, float v) {
        const int x = static_cast<int>(u * texture.width()), y = static_cast<int>(v * texture.height());
        return texture.GetPixels32()[static_cast<std::size_t>(y) * texture.width() + x];
    }
    static void ExpectNear(Color32 actual, Color32 expected) {
        EXPECT_LE(std::abs(actual.r - expected.r), 12);
        EXPECT_LE(std::abs(actual.g - expected.g), 12);
        EXPECT_LE(std::abs(actual.b - expected.b), 12);
    }

    CamportWrapper* wrapper = nullptr;
    int startedCount = 0, flashCalls = 0, torchCalls = 0;
};

TEST_F(CamportWrapperControlsTest, SlidersMapOntoTheCamerasZoomAndExposureRanges) {
    InstallCameras({Device("Rear", false, true, true, {1, 8}, {-2, 2}), Device("Fixed", true, false, false, {1, 1}, {0, 0})});
    Start();
    struct Case {
        float slider, zoom, bias;
    };
    // A slider runs from 0 to 1 across the range: on 1 to 8, 0.5 gives 1 + 0.5 x 7 = 4.5, and on
    // -2 to 2 it gives 0. Positions outside are clamped for the camera, so 1.5 acts as 1. The case
    // of -1 has to stay last, since the checks after the loop expect both sliders to have kept it.
    for (const Case& c : {Case{0.5f, 4.5f, 0}, Case{1.5f, 8, 2}, Case{0, 1, -2}, Case{-1, 1, -2}}) {
        SCOPED_TRACE(c.slider);
        int unsupported = 0;
        EXPECT_FLOAT_EQ(wrapper->SetZoom(c.slider, [&] { ++unsupported; }), c.zoom);
        EXPECT_FLOAT_EQ(wrapper->SetExposureBias(c.slider, [&] { ++unsupported; }), c.bias);
        EXPECT_FLOAT_EQ(Camera(0)->ZoomRatio(), c.zoom);
        EXPECT_FLOAT_EQ(Camera(0)->ExposureBias(), c.bias);
        EXPECT_EQ(unsupported, 0);
        // The slider's position is stored as it was given, not clamped: after 1.5 it reads 1.5
        // although the camera got 8.
        EXPECT_EQ(wrapper->_zoomSliderValue, c.slider);
    }

    // A camera that can neither zoom nor change exposure says so and keeps the sliders' positions.
    Activate(1);
    int unsupported = 0;
    // The returned 1 and 0 are the fixed camera's only zoom ratio and bias. Each call reports once
    // through its callback, which makes two.
    EXPECT_EQ(wrapper->SetZoom(0.7f, [&] { ++unsupported; }), 1);
    EXPECT_EQ(wrapper->SetExposureBias(0.7f, [&] { ++unsupported; }), 0);
    EXPECT_EQ(unsupported, 2);
    EXPECT_EQ(wrapper->_zoomSliderValue, -1);
    EXPECT_EQ(wrapper->_expoBiasSliderValue, -1);

    struct ScaleCase {
        float asked, kept;
    };
    // The scale is held between 0.5 and 1.5, and the kept value is both returned and stored.
    for (const ScaleCase& c : {ScaleCase{2, 1.5f}, ScaleCase{0.25f, 0.5f}, ScaleCase{1.25f, 1.25f}}) {
        EXPECT_EQ(wrapper->SetSuperScale(c.asked), c.kept);
        EXPECT_EQ(wrapper->superScale, c.kept);
    }
}

TEST_F(CamportWrapperControlsTest, ZoomAndExposureShowInThePreviewsPixels) {
    InstallMadeCameras([] {
        platform::CameraDeviceSpec spec{"Still", false, false, false, {1, 4}, {-2, 2}};
        return std::vector<std::shared_ptr<platform::MediaDevice>>{
            std::make_shared<platform::CameraDevice>(spec, std::make_unique<StillFrameSource>(64))};
    });
    Start();
    // A setting reaches the preview with the next camera picture, so one frame is run before the
    // pixel is read.
    auto pixel = [&](int x, int y) {
        host.RunFrames(1);
        return wrapper->previewTexture->GetPixels32()[static_cast<std::size_t>(y) * StillFrameSource::kSize + x];
    };
    EXPECT_EQ(pixel(10, 10), (Color32{64, 64, 64, 255})) << "the grey border at the camera's widest";
    wrapper->SetZoom(1);
    EXPECT_EQ(pixel(10, 10), (Color32{255, 255, 255, 255})) << "four times in: all of the preview is the white middle";
    // Zooming back out puts the grey border under the pixel again. On the white middle a brighter
    // exposure could not be seen, as 255 is already the top. From grey, two stops up give 64 x 4 =
    // 256, held at 255, and two stops down give 64 / 4 = 16.
    wrapper->SetZoom(0);
    wrapper->SetExposureBias(1);
    EXPECT_EQ(pixel(10, 10), (Color32{255, 255, 255, 255})) << "two stops up: 64 x 4 is white";
    wrapper->SetExposureBias(0);
    EXPECT_EQ(pixel(10, 10), (Color32{16, 16, 16, 255})) << "two stops down";
}

TEST_F(CamportWrapperControlsTest, TheFlashIsSetOnlyWhereSupportedAndStaysOffWhileTheTorchStandsIn) {
    struct Case {
        CamportWrapper::PhotoCaptureMethod capture;
        int camera;
        platform::FlashMode expected;
        int callbacks;
    };
    // With the rendered capture the torch stands in for the flash, so the device's own flash stays
    // off, yet the callback still runs because the choice was accepted. On the second camera the
    // request is dropped and nothing is called.
    const Case cases[] = {
        {CamportWrapper::PhotoCaptureMethod::CameraOnRenderImage, 0, platform::FlashMode::Off, 1},
        {CamportWrapper::PhotoCaptureMethod::Camport, 0, platform::FlashMode::On, 1},
        {CamportWrapper::PhotoCaptureMethod::Camport, 1, platform::FlashMode::Off, 0},  // no flash, no torch
    };
    for (const Case& c : cases) {
        Start([&](CamportWrapper& camera) { camera.photoCaptureType = c.capture; });
        Activate(c.camera);
        wrapper->SetFlashMode(platform::FlashMode::On);
        EXPECT_EQ(Camera(c.camera)->GetFlashMode(), c.expected);
        EXPECT_EQ(flashCalls, c.callbacks);
        engine::Object::DestroyImmediate(wrapper->gameObject());
        startedCount = 0;
    }

    Start();
    platform::SettingsStore& settings = platform::SettingsStore::Instance();
    wrapper->SwitchFlashMode();
    EXPECT_TRUE(wrapper->isFlashOnByUser);
    // The fallback of -1 differs from both stored values, so a key that was never written cannot
    // pass for "off".
    EXPECT_EQ(settings.GetInt(CamportWrapper::kFlashOnByUserKey, -1), 1);
    wrapper->SwitchFlashMode();
    EXPECT_EQ(settings.GetInt(CamportWrapper::kFlashOnByUserKey, -1), 0);
    EXPECT_EQ(flashCalls, 2);
}

TEST_F(CamportWrapperControlsTest, TheTorchFollowsTheUsersChoiceAndEveryRestoreAppliesTheLatestOne) {
    Start();
    wrapper->SwitchTorch();
    EXPECT_TRUE(Camera(0)->TorchEnabled());
    EXPECT_EQ(torchCalls, 1);
    // Both restores are now pending, due at 0.5 and 1.0 seconds. They read the user's choice when
    // their wait ends, not here, so the switch that follows already counts for the first one.
    wrapper->RestoreTorch(0.5f);
    wrapper->RestoreTorch(1.0f);
    wrapper->SwitchTorch();
    EXPECT_FALSE(Camera(0)->TorchEnabled());
    // Set on the device directly, which leaves the user's choice at "off" and calls nothing. The
    // first restore then has something to correct.
    Camera(0)->TorchEnabled(true);
    host.RunFor(0.55f);
    EXPECT_FALSE(Camera(0)->TorchEnabled()) << "the choice when the wait ended";
    wrapper->isTorchOnByUser = true;
    host.RunFor(0.5f);
    EXPECT_TRUE(Camera(0)->TorchEnabled());
    // Two switches and two restores make four callbacks.
    EXPECT_EQ(torchCalls, 4);

    Activate(1);  // the front camera has no torch
    wrapper->SwitchTorch();
    EXPECT_FALSE(Camera(1)->TorchEnabled());
    EXPECT_EQ(torchCalls, 4);
}

TEST_F(CamportWrapperControlsTest, TheFakeFlashLightsTheTorchTwoSecondsBeforeTheCaptureAndHalfASecondAfter) {
    struct Case {
        const char* name;
        bool flashChosen, torchByUser;
        float captureAfter;
        bool torchAfter;
    };
    // With the flash chosen and the torch dark, the torch is lit and given two seconds before the
    // capture. If the user already has it lit, the capture comes at once and the torch stays on
    // afterwards. Without the flash the torch is left alone.
    const Case cases[] = {
        {"flash chosen", true, false, 2.0f, false},
        {"torch already lit", true, true, 0, true},
        {"no flash", false, false, 0, false},
    };
    std::vector<std::string> cues;
    AudioPlayer::onCuePlayed = [&](const std::string& cue) { cues.push_back(cue); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The device is shared by the cases, and the second one ends with its torch lit.
        Camera(0)->TorchEnabled(false);
        Start();
        ASSERT_TRUE(wrapper->useTorchAsFlash);
        wrapper->isFlashOnByUser = c.flashChosen;
        if (c.torchByUser) wrapper->SwitchTorch();
        cues.clear();
        std::optional<float> capturedAt;
        bool torchAtCapture = false;
        const float askedAt = engine::Time::time();
        // The routine runs up to its first wait inside this call, so the torch can be checked
        // right below without running a frame.
        wrapper->StartRoutine(wrapper->_CheckFakeFlash(true, [&] {
            capturedAt = engine::Time::time();
            torchAtCapture = Camera(0)->TorchEnabled();
        }));
        EXPECT_EQ(Camera(0)->TorchEnabled(), c.flashChosen);
        ASSERT_TRUE(RunUntil([&] { return capturedAt.has_value(); }, 3));
        EXPECT_NEAR(*capturedAt - askedAt, c.captureAfter, 0.02f);
        EXPECT_EQ(torchAtCapture, c.flashChosen);
        EXPECT_EQ(cues, std::vector<std::string>{"shutter3"});
        // The two runs bracket the half second: the torch is checked 0.45 and then 0.55 seconds
        // after the capture.
        host.RunFor(0.45f);
        EXPECT_EQ(Camera(0)->TorchEnabled(), c.flashChosen) << "still lit just before the half second";
        host.RunFor(0.1f);
        EXPECT_EQ(Camera(0)->TorchEnabled(), c.torchAfter);
        engine::Object::DestroyImmediate(wrapper->gameObject());
        startedCount = 0;
    }
    // The hook is static and its function refers to the local cues, so it is emptied before they
    // go out of scope.
    AudioPlayer::onCuePlayed = {};
}

TEST_F(CamportWrapperControlsTest, MirrorSettingsAreKeptPerFacingAndSetTheTextureWindow) {
    Start();
    wrapper->FlipHorizontal();
    EXPECT_TRUE(DPlayerPref::LumoraFlipHorizontal());
    EXPECT_EQ(preview->uvRect(), (Rect{0, 0, 1, -1})) << "the horizontal setting mirrors the window's height";
    wrapper->FlipVertical();
    EXPECT_TRUE(DPlayerPref::LumoraFlipVertical());
    EXPECT_EQ(preview->uvRect(), (Rect{0, 0, -1, -1}));
    wrapper->FlipHorizontal();
    EXPECT_FALSE(DPlayerPref::LumoraFlipHorizontal());
    EXPECT_EQ(preview->uvRect(), (Rect{0, 0, -1, 1}));

    Activate(1);
    EXPECT_FALSE(DPlayerPref::LumoraFlipHorizontal_FrontCam());
    wrapper->FlipHorizontal();
    EXPECT_TRUE(DPlayerPref::LumoraFlipHorizontal_FrontCam());
    EXPECT_FALSE(DPlayerPref::LumoraFlipHorizontal()) << "the rear camera's setting is its own";
    // Passing false puts the window back upright without touching the stored settings, and passing
    // true applies them again for the active camera.
    wrapper->_FlipByUVRect(false);
    EXPECT_EQ(preview->uvRect(), (Rect{0, 0, 1, 1}));
    wrapper->_FlipByUVRect(true);
    EXPECT_EQ(preview->uvRect(), (Rect{0, 0, 1, -1})) << "the front camera: horizontal only";
    Activate(0);
    // Activate changes only the index, so the window has to be set again from the rear camera's
    // settings. There the horizontal one was flipped twice and is off, while the vertical one is
    // still on.
    wrapper->_SetFlip();
    EXPECT_EQ(preview->uvRect(), (Rect{0, 0, -1, 1})) << "the rear camera: vertical only";
}

TEST_F(CamportWrapperControlsTest, AMirroredWindowShowsThePictureMirrored) {
    drawn = true;
    engine::Screen::SetResolution(64, 64);
    Start([](CamportWrapper& camera) { camera.imageDisplayHandler = {}; });
    engine::RectTransform* rect = preview->rectTransform();
    rect->anchorMin({0, 0});
    rect->anchorMax({1, 1});
    rect->sizeDelta({0, 0});
    auto screen = [] {
        engine::RenderTexture* target = engine::ScreenCompositor::ScreenTexture();
        // Pixel (2, 2) of 64 lies about 0.04 into the picture. It need not match the texture's
        // 0.03 exactly, only fall into the same colour bar.
        return target->Pixels()[2 * target->width() + 2];
    };
    // The colour bars along the bottom of the synthetic scene: the first at the left, the last at the right.
    host.RunFrames(1);
    ExpectNear(screen(), TexturePixel(*wrapper->previewTexture, 0.03f, 0.03f));
    EXPECT_EQ(wrapper->previewTexture->wrapMode(), engine::TextureWrapMode::Clamp) << "upright edges blend with nothing";
    // A width of -1 makes the window run from 0 to -1, outside the texture. With the edges still
    // clamped it would show the left edge's colour throughout, so finding the last bar here also
    // shows that the wrapping was changed.
    wrapper->FlipVertical();
    host.RunFrames(1);
    ExpectNear(screen(), TexturePixel(*wrapper->previewTexture, 0.97f, 0.03f));
    wrapper->_FlipByUVRect(false);
    EXPECT_EQ(wrapper->previewTexture->wrapMode(), engine::TextureWrapMode::Clamp);
}

TEST_F(CamportWrapperControlsTest, TheRotationTogglesBetweenHalfTurnsAndIsRefusedDuringASwitch) {
    Start();
    engine::Transform* turned = preview->transform();
    // Rounding can turn an angle just under a full turn into 360, and the remainder makes that 0.
    auto angle = [&] { return static_cast<int>(std::lround(turned->localEulerAngles().z)) % 360; };
    wrapper->ChangePreviewRotation();
    EXPECT_EQ(angle(), 180);
    wrapper->ChangePreviewRotation();
    EXPECT_EQ(angle(), 0);
    // Starting from a quarter turn shows that the half turn is added to the present angle instead
    // of choosing between 0 and 180.
    turned->localEulerAngles({0, 0, 90});
    wrapper->ChangePreviewRotation();
    EXPECT_EQ(angle(), 270);
    wrapper->ChangePreviewRotation();
    EXPECT_EQ(angle(), 90);

    // The switch takes the lock before it returns, so the refusal can be tested without running a
    // frame.
    wrapper->SwitchCamera({});
    wrapper->ChangePreviewRotation();
    EXPECT_EQ(angle(), 90) << "locked while switching";
}

}  // namespace
}  // namespace cameratest
