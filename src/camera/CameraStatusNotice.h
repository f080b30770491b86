#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

namespace platform {
class CameraDevice;
}

// Tells the user why a camera screen shows no live picture: no camera or no permission (a
// start that ended without a picture), a camera that never answered before the start cover left,
// or a camera that stopped delivering frames while it was showing (a webcam unplugged). The notice
// hides again as soon as frames come. The rest of the screen stays usable. Main thread only.
class CameraStatusNotice : public engine::Behaviour {
public:
    enum class Reason { None, NoCamera, NoAnswer, Lost };

    engine::Ref<engine::Text> m_Message;

    // A camera that has delivered no frame for this long while showing counts as lost.
    static constexpr float kStallSeconds = 3;
    static constexpr const char* kNoCameraLabel = "LABEL_CameraUnavailable";
    static constexpr const char* kNoAnswerLabel = "LABEL_CameraNoAnswer";
    static constexpr const char* kLostLabel = "LABEL_CameraLost";

    // The camera object's start notification: live is whether a picture now shows.
    void OnCameraStarted(std::shared_ptr<platform::CameraDevice> camera, bool live);
    // The user stopped the camera: nothing to watch and nothing to say until it starts again.
    void OnCameraStopped();
    // The start cover is leaving; a camera that has not answered by then is named.
    void OnCoverLeaving();
    Reason CurrentReason() const { return m_Reason; }

protected:
    void Update() override;

private:
    void Show(Reason reason);

    Reason m_Reason = Reason::None;
    bool m_Answered = false;
    std::weak_ptr<platform::CameraDevice> m_Camera;
    int m_LastFrames = -1;
    float m_LastFrameTime = 0;
};
