#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

class LenscoreManager;

// Moves the live preview canvas between overlay drawing (cheap) and drawing by the rig's rendering
// camera, which live effects, chroma keying, GIF recording and photo captures need, and keeps the
// component layer's canvas in order against it (2 over a camera-drawn preview, 3 over an overlay).
// A request to leave camera space is refused while the rig keys or runs effects or a GIF records,
// and is not remembered: whoever ends a reason asks again. One per camera screen, reached through
// Instance once it has started. Main thread only.
class LenscoreCanvasCameraSwitch : public engine::Behaviour {
public:
    static LenscoreCanvasCameraSwitch* Instance() { return s_Instance.Get(); }

    bool m_Enable = true;
    bool m_UseCameraSpaceAtStart = false;
    engine::Ref<LenscoreManager> m_LenscoreManager;
    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<engine::Canvas> m_PreviewCanvas;
    engine::Ref<engine::Canvas> m_ComponentCanvas;
    std::function<void()> m_OnBeforeEnableCamera;
    std::function<void()> m_OnAfterEnableCamera;
    std::function<void()> m_OnBeforeDisableCamera;
    std::function<void()> m_OnAfterDisableCamera;

    static constexpr int kComponentOrderOverCamera = 2;
    static constexpr int kComponentOrderOverOverlay = 3;

    // True enters camera space; false enters overlay only when nothing needs camera space.
    void TrySwitch(bool cameraSpace);
    void TrySwitchIgnoreGifRecordingFlag(bool cameraSpace);
    void ForceSwitch(bool cameraSpace);
    bool IsCameraSpace() const;

    // The instance's TrySwitch; without a started instance a log line and nothing else.
    static void TrySwitchInstance(bool cameraSpace);

protected:
    void Start() override;

private:
    void Switch(bool cameraSpace, bool heedRecording);
    void EnterCameraSpace();
    void EnterOverlay();

    static inline engine::Ref<LenscoreCanvasCameraSwitch> s_Instance;
};
