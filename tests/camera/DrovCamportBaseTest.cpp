/*
 * Runs the camera device layer by itself on made-up cameras and checks its start, switch, restart,
 * flash and focus behaviour. MakeBase hangs a recorder on m_OnStart, so a finished or failed start
 * becomes an entry holding a texture and a time, and RunUntilNotified advances the scene until
 * enough entries exist. The tests then compare those entries with what the cameras themselves
 * report. Entries pile up across camera objects, so a test that waits on a second object has to
 * clear the list first.
 */
#include <optional>

#include "../platform/support/GoneFrameSource.h"
#include "CameraScene.h"
#include "camera/DrovCamportBase.h"
#include "engine/Debug.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/DPlayerPref.h"

namespace cameratest {
namespace {

using engine::Ref;
using engine::Texture2D;

// The device layer alone, with every start notification written down with its time.
class DrovCamportBaseTest : public CameraScene {
protected:
    struct Notification {
        // Empty when the start ended without a picture, as after a refused permission or a camera
        // that did not open.
        Ref<Texture2D> texture;
        float time;
    };

    // The recorder is set before configure runs, so a test's own settings come last. Only the
    // newest object is kept in base; a test that makes several destroys each one before making the
    // next.
    DrovCamportBase* MakeBase(const std::function<void(DrovCamportBase&)>& configure = {}) {
        base = MakeCamera<DrovCamportBase>([&](DrovCamportBase& camera) {
            camera.m_OnStart = [this](Ref<Texture2D> texture) { notifications.push_back({texture, engine::Time::time()}); };
            if (configure) configure(camera);
        });
        return base;
    }
    // The count is the total since the list was last cleared, not the number of new entries: a
    // test waiting for a second start passes 2. Assert the result before indexing the list, since
    // a timeout leaves it short.
    bool RunUntilNotified(std::size_t count = 1, float seconds = 3) {
        return RunUntil([&] { return notifications.size() >= count; }, seconds);
    }

    DrovCamportBase* base = nullptr;
    std::vector<Notification> notifications;
};

TEST_F(DrovCamportBaseTest, StartsTheActiveCameraAtTheStoredQualityAfterPermissionAndAFifthOfASecond) {
    struct Case {
        int storedQuality;
        platform::Resolution expected;
        bool clampedWarning;
    };
    // Stored values 0 to 2 each pick a size. Values outside that range end at the nearest one with
    // a warning: 7 gives the size of 2, and -1 the size of 0.
    for (const Case& c : {Case{0, {800, 600}, false}, Case{1, {1280, 720}, false}, Case{2, {1920, 1080}, false},
                          Case{7, {1920, 1080}, true}, Case{-1, {800, 600}, true}}) {
        SCOPED_TRACE(c.storedQuality);
        DPlayerPref::LumoraQualitySetting(c.storedQuality);
        notifications.clear();
        engine::LogCapture log;
        MakeBase();
        host.RunFrames(1);
        const float startedAt = engine::Time::time();
        ASSERT_TRUE(RunUntilNotified());
        ASSERT_TRUE(notifications[0].texture);
        // The small tolerance absorbs float rounding in the time difference; the upper bound
        // leaves a tenth of a second for whole frames.
        EXPECT_GE(notifications[0].time - startedAt, 0.2f + kLatency - 1e-4);
        EXPECT_LT(notifications[0].time - startedAt, 0.2f + kLatency + 0.1f) << "permission, 200 ms, the camera's latency";
        EXPECT_EQ(notifications[0].texture->width(), c.expected.width);
        EXPECT_EQ(notifications[0].texture->height(), c.expected.height);
        // The layer, the preview image and the notification must all hold the same texture object,
        // not equal copies.
        EXPECT_EQ(base->previewTexture, notifications[0].texture);
        EXPECT_EQ(preview->texture(), notifications[0].texture.Get());
        EXPECT_TRUE(base->m_Started);
        EXPECT_EQ(base->GetActiveCameraIndex(), 0);
        EXPECT_TRUE(Camera(0)->IsRunning());
        EXPECT_TRUE(log.Contains("Started camera preview with resolution " + std::to_string(c.expected.width) + "x" +
                                 std::to_string(c.expected.height)));
        EXPECT_EQ(log.Contains(engine::LogType::Warning, "stored preview quality"), c.clampedWarning);
        // Destroyed inside the loop so that the next case begins with no camera running and no
        // second recorder adding entries.
        engine::Object::DestroyImmediate(base->gameObject());
        EXPECT_FALSE(Camera(0)->IsRunning()) << "a camera object that ends stops its cameras";
    }
}

TEST_F(DrovCamportBaseTest, TheFirstRunAfterAnInstallOrUpdateWaitsAnotherSecond) {
    // Exactly one of the two flags is set in each pass, which shows that either alone adds the
    // second: 0.2 + 1 = 1.2 s before the camera's latency.
    for (bool install : {true, false}) {
        SCOPED_TRACE(install);
        CSVManager* configuration = CSVManager::Instance();
        configuration->FirstInstall = install;
        configuration->FirstLoginAfterUpdate = !install;
        notifications.clear();
        MakeBase();
        host.RunFrames(1);
        const float startedAt = engine::Time::time();
        ASSERT_TRUE(RunUntilNotified());
        EXPECT_GE(notifications[0].time - startedAt, 1.2f + kLatency - 1e-4);
        EXPECT_LT(notifications[0].time - startedAt, 1.2f + kLatency + 0.1f);
        engine::Object::DestroyImmediate(base->gameObject());
    }
}

TEST_F(DrovCamportBaseTest, ARefusedPermissionGivesANotificationWithoutTextureAndStartsNothing) {
    engine::LogCapture log;
    // The answer is put in place before the camera object exists, so the request made during its
    // start already finds it.
    platform::PermissionPolicy::Instance().UserAnswer(platform::PermissionKind::Camera, platform::PermissionStatus::Denied);
    MakeBase();
    ASSERT_TRUE(RunUntilNotified());
    // A further second would bring out a late second notification, or a start that went on despite
    // the refusal.
    host.RunFor(1);
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_FALSE(notifications[0].texture);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "User did not grant camera permissions"));
    // Without a query the sequence ended before it even looked for cameras.
    EXPECT_FALSE(base->deviceQuery);
    EXPECT_FALSE(Camera(0)->IsRunning());
    EXPECT_FALSE(Camera(1)->IsRunning());
}

TEST_F(DrovCamportBaseTest, WithoutACameraEveryControlReadsAsNoneAndEachReadRepeatsTheNotification) {
    InstallMadeCameras([] { return std::vector<std::shared_ptr<platform::MediaDevice>>{}; });
    engine::LogCapture log;
    MakeBase();
    ASSERT_TRUE(RunUntilNotified());
    EXPECT_FALSE(notifications[0].texture);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Warning!! No Camera Device Found."));
    EXPECT_EQ(base->GetActiveCameraIndex(), -1);

    // These are the fallback answers when no camera is active: facing reads as rear, and
    // everything about light reads as missing or off.
    EXPECT_TRUE(base->IsRearCamera());
    EXPECT_FALSE(base->FlashSupported());
    EXPECT_FALSE(base->TorchSupported());
    EXPECT_EQ(base->CurrentFlashMode(), platform::FlashMode::Off);
    // Set only if the callback runs with an empty photo; no frame passes before the check, so the
    // answer has to come within the call.
    bool answered = false;
    base->CapturePhoto([&](Ref<Texture2D> photo) { answered = !photo; });
    EXPECT_TRUE(answered) << "at once, with none";
    // One entry from the start plus one for each of the five calls above, from IsRearCamera to
    // CapturePhoto. GetActiveCameraIndex adds none.
    EXPECT_EQ(notifications.size(), 6u) << "every read of the active camera sets the list up again";
}

TEST_F(DrovCamportBaseTest, TheCameraOfThePreferredFacingIsActiveElseTheFirst) {
    struct Case {
        bool useFront;
        std::vector<platform::SyntheticCameraConfig::Device> devices;
        int expected;
    };
    // The last two rows show both sides of the rule: with only rear cameras a wish for the front
    // falls back to position 0, while a front camera at 0 is passed over for the rear one at 1.
    const Case cases[] = {
        {true, {}, 1},
        {false, {}, 0},
        {true, {Device("Rear A", false, true, true), Device("Rear B", false, false, false)}, 0},
        {false, {Device("Front A", true, false, false), Device("Rear", false, false, false)}, 1},
    };
    for (const Case& c : cases) {
        InstallCameras(c.devices);
        auto* camera = MakeBase([&](DrovCamportBase& b) { b.useFrontCamera = c.useFront; });
        // Query and list are set up by hand, so the choice can be checked without waiting for
        // permission or the start delay.
        camera->deviceQuery = platform::CameraService::Current().CreateDeviceQuery();
        camera->SetupCameras();
        EXPECT_EQ(camera->GetActiveCameraIndex(), c.expected);
        engine::Object::DestroyImmediate(camera->gameObject());
    }
}

TEST_F(DrovCamportBaseTest, SwitchingWithOneCameraRepeatsTheNotificationAndWithThreeWrapsAround) {
    InstallCameras({Device("Only", false, false, false)});
    MakeBase();
    ASSERT_TRUE(RunUntilNotified());
    // No frame runs before the check, so the second entry comes from the call itself and carries
    // the texture already in use.
    base->SwitchCamera();
    ASSERT_EQ(notifications.size(), 2u) << "at once";
    EXPECT_EQ(notifications[1].texture, notifications[0].texture);
    EXPECT_TRUE(Camera(0)->IsRunning()) << "nothing stopped";
    engine::Object::DestroyImmediate(base->gameObject());

    InstallCameras({Device("A", false, false, false), Device("B", true, false, false), Device("C", false, false, false)});
    notifications.clear();
    MakeBase();
    ASSERT_TRUE(RunUntilNotified());
    bool toldFront = false;
    base->StartCameraByIndex(2, [&](int front) { toldFront = front == 1; });
    ASSERT_TRUE(RunUntilNotified(2));
    EXPECT_FALSE(toldFront);
    EXPECT_FALSE(Camera(0)->IsRunning());
    // The active position is 2, the last of three, so the next one wraps to 0. The old camera
    // stops within the call, while the new one is only reported after its start.
    base->SwitchCamera();
    EXPECT_FALSE(Camera(2)->IsRunning());
    ASSERT_TRUE(RunUntilNotified(3));
    EXPECT_EQ(base->GetActiveCameraIndex(), 0);
    EXPECT_TRUE(Camera(0)->IsRunning());
    EXPECT_TRUE(notifications[2].texture);
}

TEST_F(DrovCamportBaseTest, StartByIndexRefusesTheActivePositionAndPositionsOutsideTheList) {
    MakeBase();
    ASSERT_TRUE(RunUntilNotified());
    int calls = 0;
    // With two cameras the valid positions are 0 and 1: 0 is refused for being active already, -1
    // and 2 for lying just outside. A refusal gives neither a callback nor a notification.
    for (int index : {0, -1, 2}) base->StartCameraByIndex(index, [&](int) { ++calls; });
    host.RunFor(0.5f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(notifications.size(), 1u);
    EXPECT_EQ(base->GetActiveCameraIndex(), 0);

    // Optional, so that no answer yet can be told apart from an answer of 0.
    std::optional<int> front;
    base->StartCameraByIndex(1, [&](int isFront) { front = isFront; });
    ASSERT_TRUE(RunUntil([&] { return front.has_value(); }));
    EXPECT_EQ(front, 1);
    EXPECT_EQ(notifications.size(), 2u);
    EXPECT_TRUE(Camera(1)->IsRunning());
}

TEST_F(DrovCamportBaseTest, ARestartStopsTheCameraAndStartsItAgainATenthOfASecondLaterAtTheStoredQuality) {
    MakeBase();
    ASSERT_TRUE(RunUntilNotified());
    // Changed after the first start, so a width of 800 later proves that the restart reads the
    // stored quality again.
    DPlayerPref::LumoraQualitySetting(0);
    base->ReStartPreview();
    EXPECT_FALSE(Camera(0)->IsRunning());
    const float restartedAt = engine::Time::time();
    // Still inside the pause of 0.1 s, so the camera must not be running yet.
    host.RunFor(0.07f);
    EXPECT_FALSE(Camera(0)->IsRunning());
    ASSERT_TRUE(RunUntilNotified(2));
    EXPECT_GE(notifications[1].time - restartedAt, 0.1f + kLatency - 1e-4);
    EXPECT_EQ(notifications[1].texture->width(), 800);

    // Rebuilt from a new query: the service's cameras changed meanwhile.
    InstallCameras({Device("Front only", true, false, false)});
    base->ReStartPreview(true);
    ASSERT_TRUE(RunUntilNotified(3));
    // The old list is replaced, not extended. Its single camera faces the front and becomes active
    // because there is no other.
    ASSERT_EQ(base->cameras.size(), 1u);
    EXPECT_FALSE(base->IsRearCamera());
    EXPECT_TRUE(Camera(0)->IsRunning());
}

TEST_F(DrovCamportBaseTest, ACameraThatDoesNotOpenEndsItsStartWithANotificationWithoutTexture) {
    InstallMadeCameras([] {
        return std::vector<std::shared_ptr<platform::MediaDevice>>{std::make_shared<platform::CameraDevice>(
            platform::CameraDeviceSpec{"Unplugged"}, std::make_unique<platform::testing::GoneFrameSource>())};
    });
    engine::LogCapture log;
    MakeBase();
    ASSERT_TRUE(RunUntilNotified());
    EXPECT_FALSE(notifications[0].texture);
    // The flag tells that the start sequence has ended, not that a picture exists; check the
    // texture for that.
    EXPECT_TRUE(base->m_Started);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "[DrovCamportBase] The camera Unplugged did not start"));
    EXPECT_FALSE(log.Contains("Started camera preview"));
}

TEST_F(DrovCamportBaseTest, FlashSupportFollowsTheTorchWhenTheTorchStandsInForTheFlash) {
    InstallCameras({Device("Flash without torch", false, true, false)});
    MakeBase();
    ASSERT_TRUE(RunUntilNotified());
    EXPECT_TRUE(base->FlashSupported());
    // From here the answer comes from the torch, which this device lacks, although its flash is
    // still there.
    base->useTorchAsFlash = true;
    EXPECT_FALSE(base->FlashSupported());
    // The mode flips even while support reads false, so a caller can't take the toggle's result as
    // proof of support.
    EXPECT_EQ(base->ToggleFlashModeAll(), platform::FlashMode::On);
    EXPECT_EQ(base->ToggleFlashModeAll(), platform::FlashMode::Off);
}

TEST_F(DrovCamportBaseTest, ATapFocusesOnItsPointOfThePreviewOnceTheCameraStarted) {
    drawn = true;
    MakeBase();
    engine::RectTransform* rect = preview->rectTransform();
    // With anchors and pivot at zero, the anchored position is the rectangle's lower left corner,
    // which keeps the expected focus points easy to work out.
    rect->anchorMin({0, 0});
    rect->anchorMax({0, 0});
    rect->pivot({0, 0});
    rect->anchoredPosition({100, 200});
    rect->sizeDelta({400, 800});
    engine::PointerEventData tap;
    tap.pointerPress = preview->gameObject();
    // Relative to the corner (100, 200) and the size 400 x 800 this is (300 - 100) / 400 = 0.5 and
    // (600 - 200) / 800 = 0.5.
    tap.position = {300, 600};
    host.RunFrames(1);
    base->FocusCamera(tap);
    EXPECT_EQ(Camera(0)->FocusPoint(), (engine::Vector2{0.5f, 0.5f})) << "untouched before the start";
    // The tap would give (0.5, 0.5), the same as the untouched value, so the point is moved away
    // first; only then does an unchanged value prove that the tap was ignored.
    Camera(0)->FocusPoint({0, 0});
    base->FocusCamera(tap);
    EXPECT_EQ(Camera(0)->FocusPoint(), (engine::Vector2{0, 0}));

    ASSERT_TRUE(RunUntilNotified());
    base->FocusCamera(tap);
    EXPECT_EQ(Camera(0)->FocusPoint(), (engine::Vector2{0.5f, 0.5f}));
    // (200 - 100) / 400 and (400 - 200) / 800 both give 0.25.
    tap.position = {200, 400};
    base->FocusCamera(tap);
    EXPECT_EQ(Camera(0)->FocusPoint(), (engine::Vector2{0.25f, 0.25f}));
}

}  // namespace
}  // namespace cameratest
