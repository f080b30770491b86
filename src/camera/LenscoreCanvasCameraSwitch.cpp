/*
 * Puts the preview canvas and the component canvas's sorting order into one of two matching
 * states, with a callback before and after each change. The switching methods differ in what can
 * hold back a move to overlay: TrySwitch heeds the rig and a running GIF recording,
 * TrySwitchIgnoreGifRecordingFlag heeds the rig alone, and ForceSwitch heeds neither. Those three
 * do nothing while m_Enable is off, but Start sets the first state without looking at that flag.
 */
#include "camera/LenscoreCanvasCameraSwitch.h"

#include "camera/CameraScreenHooks.h"
#include "camera/LenscoreManager.h"
#include "engine/core/GameObject.h"
#include "foundation/DebugManager.h"

void LenscoreCanvasCameraSwitch::Start() {
    s_Instance = this;
    if (m_UseCameraSpaceAtStart) EnterCameraSpace();
    else EnterOverlay();
}

void LenscoreCanvasCameraSwitch::TrySwitchInstance(bool cameraSpace) {
    if (LenscoreCanvasCameraSwitch* instance = Instance()) {
        instance->TrySwitch(cameraSpace);
        return;
    }
    DebugManager::LogWarning("[LenscoreCanvasCameraSwitch] No instance to switch the preview canvas");
}

void LenscoreCanvasCameraSwitch::TrySwitch(bool cameraSpace) { Switch(cameraSpace, true); }

void LenscoreCanvasCameraSwitch::TrySwitchIgnoreGifRecordingFlag(bool cameraSpace) { Switch(cameraSpace, false); }

void LenscoreCanvasCameraSwitch::ForceSwitch(bool cameraSpace) {
    if (!m_Enable) return;
    if (cameraSpace) EnterCameraSpace();
    else EnterOverlay();
}

void LenscoreCanvasCameraSwitch::Switch(bool cameraSpace, bool heedRecording) {
    if (!m_Enable) return;
    if (cameraSpace) {
        EnterCameraSpace();
        return;
    }
    // A missing rig counts as no reason to stay, so then a recording alone can keep camera space,
    // and with heedRecording false the overlay is entered at once.
    const LenscoreManager* rig = m_LenscoreManager.Get();
    const bool needed = (rig && (rig->IsChromaKeyEnabled() || rig->IsEffectEnabled())) ||
                        (heedRecording && CameraScreenHooks::Current().IsGifRecording());
    if (!needed) EnterOverlay();
}

bool LenscoreCanvasCameraSwitch::IsCameraSpace() const {
    return m_PreviewCanvas && m_PreviewCanvas->renderMode() == engine::RenderMode::ScreenSpaceCamera;
}

void LenscoreCanvasCameraSwitch::EnterCameraSpace() {
    // The current mode is not compared first, so asking for camera space twice runs both callbacks
    // twice, and handlers must bear repeats.
    if (m_OnBeforeEnableCamera) m_OnBeforeEnableCamera();
    if (m_Camera) m_Camera->gameObject()->SetActive(true);
    if (m_PreviewCanvas) {
        m_PreviewCanvas->renderMode(engine::RenderMode::ScreenSpaceCamera);
        m_PreviewCanvas->worldCamera(m_Camera.Get());
    }
    if (m_ComponentCanvas) m_ComponentCanvas->sortingOrder(kComponentOrderOverCamera);
    if (m_OnAfterEnableCamera) m_OnAfterEnableCamera();
}

// The camera stays active: the GIF recorder and the captures render it whatever the canvas does.
void LenscoreCanvasCameraSwitch::EnterOverlay() {
    if (m_OnBeforeDisableCamera) m_OnBeforeDisableCamera();
    if (m_PreviewCanvas) m_PreviewCanvas->renderMode(engine::RenderMode::ScreenSpaceOverlay);
    if (m_ComponentCanvas) m_ComponentCanvas->sortingOrder(kComponentOrderOverOverlay);
    if (m_OnAfterDisableCamera) m_OnAfterDisableCamera();
}
