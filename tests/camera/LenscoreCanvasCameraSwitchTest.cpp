/*
 * Checks how the preview canvas moves between camera space and overlay. A plain request to leave
 * camera space is held back while an effect, a GIF recording or chroma keying still needs it;
 * other calls skip the recording or all reasons, and m_Enable stops every kind. The tests call
 * Ready first, then drive the switch directly or through the rig.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RigScene.h"
#include "engine/Debug.h"

namespace cameratest {
namespace {

class LenscoreCanvasCameraSwitchTest : public RigScene {
protected:
    int ComponentOrder() const { return rig->m_ComponentCanvas->sortingOrder(); }
    // The switch's own flag and the component canvas must agree: sorting order 2 in camera space,
    // 3 in overlay.
    void ExpectCameraSpace(bool cameraSpace) {
        EXPECT_EQ(canvasSwitch->IsCameraSpace(), cameraSpace);
        EXPECT_EQ(ComponentOrder(), cameraSpace ? 2 : 3);
        EXPECT_TRUE(rig->m_MainCamera->gameObject()->activeSelf()) << "the camera stays active in overlay";
    }
};

TEST_F(LenscoreCanvasCameraSwitchTest, LeavingCameraSpaceWaitsForEveryReasonToEndAndForcingIgnoresThem) {
    Ready();
    ASSERT_EQ(LenscoreCanvasCameraSwitch::Instance(), canvasSwitch);
    ExpectCameraSpace(false);

    EffectsOn();
    ExpectCameraSpace(true);
    // Refused because the effect is still on.
    canvasSwitch->TrySwitch(false);
    ExpectCameraSpace(true);
    // Turning effects off makes the switch itself; no further request is needed.
    rig->EffectOnOff(false);
    ExpectCameraSpace(false);

    canvasSwitch->TrySwitch(true);
    // Effects are off by now, so the recording is the only reason left to stay.
    screen.recording = true;
    canvasSwitch->TrySwitch(false);
    ExpectCameraSpace(true);
    canvasSwitch->TrySwitchIgnoreGifRecordingFlag(false);
    ExpectCameraSpace(false);
    canvasSwitch->TrySwitch(true);
    // Goes through although the recording flag is still set.
    canvasSwitch->ForceSwitch(false);
    ExpectCameraSpace(false);
    screen.recording = false;

    // Keying enters camera space by itself, and with the recording over it alone holds the canvas
    // there.
    rig->SwitchChromaKeying();
    canvasSwitch->TrySwitch(false);
    ExpectCameraSpace(true);
}

TEST_F(LenscoreCanvasCameraSwitchTest, SwitchedOffItIgnoresEveryRequest) {
    Ready();
    // Even the forced call obeys this flag, so it outranks every other rule.
    canvasSwitch->m_Enable = false;
    canvasSwitch->TrySwitch(true);
    canvasSwitch->ForceSwitch(true);
    canvasSwitch->TrySwitchIgnoreGifRecordingFlag(true);
    ExpectCameraSpace(false);
}

TEST_F(LenscoreCanvasCameraSwitchTest, TheHooksRunAroundEachSwitchInTheirOrderEvenWhenTheStateIsInForce) {
    Ready();
    std::vector<std::string> calls;
    // Each hook writes down the sorting order it sees, which shows on which side of the change it
    // ran: 3 before entering camera space, 2 after.
    canvasSwitch->m_OnBeforeEnableCamera = [&] { calls.push_back("before camera " + std::to_string(ComponentOrder())); };
    canvasSwitch->m_OnAfterEnableCamera = [&] { calls.push_back("after camera " + std::to_string(ComponentOrder())); };
    canvasSwitch->m_OnBeforeDisableCamera = [&] { calls.push_back("before overlay " + std::to_string(ComponentOrder())); };
    canvasSwitch->m_OnAfterDisableCamera = [&] { calls.push_back("after overlay " + std::to_string(ComponentOrder())); };
    canvasSwitch->ForceSwitch(true);
    // The repeat changes no state, yet both hooks run again and see 2 each time, so hooks must
    // bear being called twice.
    canvasSwitch->ForceSwitch(true);
    canvasSwitch->TrySwitch(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"before camera 3", "after camera 2", "before camera 2", "after camera 2",
                                                "before overlay 2", "after overlay 3"}));
}

TEST_F(LenscoreCanvasCameraSwitchTest, WithoutAStartedInstanceARequestIsLoggedAndChangesNothing) {
    Ready();
    engine::Object::DestroyImmediate(canvasSwitch);
    ASSERT_EQ(LenscoreCanvasCameraSwitch::Instance(), nullptr);
    std::vector<std::string> lines;
    // The sink writes to a local list by reference, so it has to be removed before that list goes
    // out of scope.
    const int sink = engine::Debug::AddSink([&](engine::LogType, const std::string& line) { lines.push_back(line); });
    EffectsOn();
    engine::Debug::RemoveSink(sink);
    EXPECT_EQ(rig->m_EffectID, 5) << "the effect is applied all the same";
    EXPECT_EQ(rig->m_ComponentCanvas->sortingOrder(), 3);
    // Other lines may be logged as well, so one match is enough.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("No instance to switch the preview canvas") != std::string::npos;
    }));
}

}  // namespace
}  // namespace cameratest
