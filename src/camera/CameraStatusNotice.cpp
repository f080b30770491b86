/*
 * Watches the camera through its notifications and a frame count read at each update, and turns
 * the result into one message. A start names the camera to watch or reports that there is none,
 * and the leaving cover reports a start still unanswered. Update then moves between lost and shown
 * as frames stop and return. Show keeps the reason and the message object in step.
 */
#include "camera/CameraStatusNotice.h"

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/Locale.h"
#include "platform/camera/CameraDevice.h"

void CameraStatusNotice::OnCameraStarted(std::shared_ptr<platform::CameraDevice> camera, bool live) {
    m_Answered = true;
    // Held weakly, so the notice does not keep the device alive; once the device is gone, Update
    // has nothing to watch.
    m_Camera = live ? camera : nullptr;
    // No delivered count equals -1, so the first update with the camera running starts the stall
    // clock afresh.
    m_LastFrames = -1;
    Show(live ? Reason::None : Reason::NoCamera);
}

void CameraStatusNotice::OnCameraStopped() {
    m_Camera.reset();
    Show(Reason::None);
}

void CameraStatusNotice::OnCoverLeaving() {
    if (!m_Answered) Show(Reason::NoAnswer);
}

void CameraStatusNotice::Update() {
    std::shared_ptr<platform::CameraDevice> camera = m_Camera.lock();
    if (!camera) return;
    const float now = engine::Time::time();
    const int frames = camera->FramesDelivered();
    if (frames != m_LastFrames && camera->IsRunning()) {
        m_LastFrames = frames;
        m_LastFrameTime = now;
        if (m_Reason == Reason::Lost) Show(Reason::None);
    } else if (m_Reason == Reason::None && now - m_LastFrameTime > kStallSeconds) {
        Show(Reason::Lost);
    }
}

void CameraStatusNotice::Show(Reason reason) {
    // A repeated reason is not written or logged again. The object's active state counts too, so a
    // message that was built visible is still hidden by the first Show with None.
    if (reason == m_Reason && m_Message && m_Message->gameObject()->activeSelf() == (reason != Reason::None)) return;
    m_Reason = reason;
    if (!m_Message) return;
    const char* label = reason == Reason::NoCamera ? kNoCameraLabel
                        : reason == Reason::NoAnswer ? kNoAnswerLabel
                        : reason == Reason::Lost     ? kLostLabel
                                                     : nullptr;
    m_Message->gameObject()->SetActive(label != nullptr);
    if (!label) return;
    m_Message->text(Locale::t(label));
    engine::Debug::LogWarning("[CameraStatusNotice] " + m_Message->text());
}
