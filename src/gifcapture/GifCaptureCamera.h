#pragma once

#include "camera/CamportWrapper.h"
#include "engine/Vector.h"
#include "engine/render/Camera.h"

// The camera-screen pieces both capture panels reach through the camera rig: the camera object's
// save ratio and focus lock, the rig's main camera and the canvas camera switch.
namespace GifCaptureCamera {

// The rig's camera object, or none without a camera screen.
CamportWrapper* CameraObject();
// The rig's rendering camera, else the scene's main camera.
engine::Camera* MainCamera();
// Height : width of the camera object's save ratio; the screen's own without a camera object.
engine::Vector2 SaveRatio();
// The camera object's save-ratio option, -1 without one.
int SaveRatioOption();
// floor(x × width ÷ y) for the save ratio x : y.
int HeightFor(int width);
void SetFocusLock(bool on);
// Into camera space (true) or back to overlay when nothing else needs camera space.
void TrySwitch(bool cameraSpace);

}  // namespace GifCaptureCamera
