/*
 * Opens the lobby and takes its button clicks to other screens. Start registers for the label
 * table, turns on orientation handling and stops cameras still running. The camera and QR buttons
 * go through LoadAfterCameraPermission, while the GIF button goes directly to LoadScene, where
 * both paths end and the name is checked.
 */
#include "app/lobby/LenscoreLobiManager.h"

#include "app/cover/StartGreetingCover.h"
#include "engine/Debug.h"
#include "engine/core/SceneManager.h"
#include "foundation/CSVManager.h"
#include "platform/camera/CameraService.h"
#include "ui/DTopCanvas.h"
#include "ui/DUIOrientation.h"
#include "ui/LanguagePanel.h"

void LenscoreLobiManager::Start() {
    CSVManager::Instance()->SetOnLabelReadyCallback([] {
        // The screen's captions were set before the table arrived.
        if (ConfigurationManager::relabelAll) ConfigurationManager::relabelAll();
        if (StartGreetingCover* cover = StartGreetingCover::Instance()) {
            // One of the cover's readiness flags; the other, deviceComponentReady, is set when the
            // lobby is built. The check must follow the flag, since it is what lets the cover act
            // on it.
            cover->localeReady = true;
            cover->CheckReadyToStart();
        }
    });
    DUIOrientation::SetEnable(true);
    StopLeftoverCameras();
    engine::Debug::Log("[LenscoreLobiManager] The lobby is open");
}

void LenscoreLobiManager::StopLeftoverCameras() {
    // A camera screen left behind may still be streaming; the lobby shows no camera.
    for (const auto& camera : platform::CameraService::Current().CreateDeviceQuery()->Cameras()) {
        if (!camera->IsRunning()) continue;
        engine::Debug::Log("Destroy unused camera object: " + camera->Name());
        camera->StopRunning();
    }
}

void LenscoreLobiManager::OnCameraButtonClick() { LoadAfterCameraPermission(m_CameraSceneName); }
void LenscoreLobiManager::OnQRButtonClick() { LoadAfterCameraPermission(m_QRSceneName); }
void LenscoreLobiManager::OnGIFButtonClick() { LoadScene(m_GifSceneName); }

// The answer arrives later, when the lobby may already be gone, so the callback holds a tested
// reference and its own copy of the scene name.
void LenscoreLobiManager::LoadAfterCameraPermission(const std::string& sceneName) {
    if (!m_CommonPermissionHandler) return;
    engine::Ref<LenscoreLobiManager> self(this);
    m_CommonPermissionHandler->RequestCameraPermission(true, [self, sceneName](bool granted) {
        if (!self) return;
        if (!granted) {
            engine::Debug::LogWarning("[LenscoreLobiManager] The camera permission was refused; staying in the lobby");
            return;
        }
        self->LoadScene(sceneName);
    });
}

void LenscoreLobiManager::OnLanguageButtonClick() {
    DTopCanvas* top = DTopCanvas::Instance();
    if (LanguagePanel* panel = LanguagePanel::Create(top ? top->transform() : nullptr)) panel->Setup();
}

void LenscoreLobiManager::LoadScene(const std::string& sceneName) {
    if (sceneName.empty()) return;
    // An unregistered name is only logged, which leaves the user in a working lobby instead of
    // asking the scene manager for an unknown scene.
    if (!engine::SceneManager::IsRegistered(sceneName)) {
        engine::Debug::LogWarning("[LenscoreLobiManager] There is no screen named '" + sceneName + "'");
        return;
    }
    engine::SceneManager::LoadScene(sceneName);
}

void LenscoreLobiManager::TestInput() {
    // The report is written only while a gyroscope is enabled, and Lumora's input has none.
}
