/*
 * Looks up the camera parts afresh on each call, so nothing here holds on to a rig, and falls back
 * to a default or does nothing where a part is absent.
 */
#include "gifcapture/GifCaptureCamera.h"

#include <cmath>

#include "camera/LenscoreCanvasCameraSwitch.h"
#include "camera/LenscoreManager.h"
#include "engine/input/Screen.h"
#include "gifcapture/GifCaptureScreen.h"

namespace GifCaptureCamera {

CamportWrapper* CameraObject() {
    LenscoreManager* rig = GifCaptureScreen::Current().lenscoreManager();
    return rig ? rig->camportWrapper.Get() : nullptr;
}

engine::Camera* MainCamera() {
    LenscoreManager* rig = GifCaptureScreen::Current().lenscoreManager();
    if (rig && rig->m_MainCamera) return rig->m_MainCamera.Get();
    return engine::Camera::main();
}

engine::Vector2 SaveRatio() {
    if (CamportWrapper* camera = CameraObject()) {
        const engine::Vector2 ratio = camera->CurrentSaveResolutionRatio;
        // A ratio with a zero or negative side is passed over, which also keeps it out of the
        // division in HeightFor.
        if (ratio.x > 0 && ratio.y > 0) return ratio;
    }
    return {static_cast<float>(engine::Screen::height()), static_cast<float>(engine::Screen::width())};
}

int SaveRatioOption() {
    CamportWrapper* camera = CameraObject();
    return camera ? camera->CurrentSaveRatioOption : -1;
}

int HeightFor(int width) {
    const engine::Vector2 ratio = SaveRatio();
    // x is the height share and y the width share: for 4 : 3, a width of 500 gives 2000 / 3 =
    // 666.67, cut to 666.
    return static_cast<int>(std::floor(ratio.x * static_cast<float>(width) / ratio.y));
}

void SetFocusLock(bool on) {
    if (CamportWrapper* camera = CameraObject()) camera->SetFocusLock(on);
}

void TrySwitch(bool cameraSpace) {
    if (LenscoreCanvasCameraSwitch::Instance()) LenscoreCanvasCameraSwitch::Instance()->TrySwitch(cameraSpace);
}

}  // namespace GifCaptureCamera
