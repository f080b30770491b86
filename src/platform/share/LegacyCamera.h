#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

class CameraDevice;

// Stand-in for the phone's old camera API that the torch helpers drive: open a camera by number,
// set its flash mode ("torch" or "off") through its parameters, start and stop the preview,
// release it. The torch of the matching camera of the current camera service follows; every call
// is recorded for tests.
class LegacyCamera {
public:
    struct Parameters {
        std::string flashMode = "off";
    };

    // None when the current service has no camera with that number.
    static std::unique_ptr<LegacyCamera> Open(int cameraId = 0);
    ~LegacyCamera();
    LegacyCamera(const LegacyCamera&) = delete;
    LegacyCamera& operator=(const LegacyCamera&) = delete;

    Parameters GetParameters() const { return m_Parameters; }
    void SetParameters(const Parameters& parameters);
    void StartPreview();
    void StopPreview();
    // Puts the torch out and lets the camera go; later calls do nothing.
    void Release();

    bool IsPreviewing() const { return m_Previewing; }

    static const std::vector<std::string>& Calls();
    static void ClearCalls();

private:
    explicit LegacyCamera(std::shared_ptr<CameraDevice> device) : m_Device(std::move(device)) {}
    void ApplyTorch();

    std::shared_ptr<CameraDevice> m_Device;
    Parameters m_Parameters;
    bool m_Previewing = false;
};

}  // namespace platform
