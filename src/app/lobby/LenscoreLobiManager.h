#pragma once

#include <memory>
#include <string>

#include "app/lobby/CameraPermissionAsker.h"
#include "engine/core/Behaviour.h"

// Runs the lobby, the screen from which the user opens the camera screen, the QR screen, the
// GIF-library screen and the language panel. The camera and QR screens open only once the camera
// permission is granted; a refusal leaves the user in the lobby. Screen names are set when the
// lobby is built; an empty or unknown name loads nothing.
class LenscoreLobiManager : public engine::Behaviour {
public:
    std::shared_ptr<CameraPermissionAsker> m_CommonPermissionHandler = CameraPermissionAsker::Current();
    std::string m_GifSceneName;
    std::string m_CameraSceneName;
    std::string m_QRSceneName;

    void OnCameraButtonClick();
    void OnQRButtonClick();
    void OnGIFButtonClick();
    void OnLanguageButtonClick();
    void LoadScene(const std::string& sceneName);
    // A diagnostic of the gyroscope, reported only while one is enabled: never here, as Lumora's
    // input has no gyroscope.
    void TestInput();

protected:
    void Start() override;

private:
    void LoadAfterCameraPermission(const std::string& sceneName);
    static void StopLeftoverCameras();
};
