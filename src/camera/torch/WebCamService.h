#pragma once

#include <memory>

namespace platform {
class CameraDevice;
}

// The web camera as the QR screens and the torch toggle see it: whether a camera of the current
// camera service streams (the QR reader's feed, or any other), and the torch of that camera.
// Holds no state; main thread only.
class WebCamService {
public:
    bool IsCameraRunning() const;
    // Lights or puts out the torch of the streaming camera; nothing (and a warning) when no camera
    // streams, and a camera without a torch stays dark.
    void SetTorch(bool on) const;

private:
    static std::shared_ptr<platform::CameraDevice> RunningCamera();
};
