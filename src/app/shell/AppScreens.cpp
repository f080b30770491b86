#include "app/shell/AppScreens.h"

#include "app/camera/CameraScreen.h"
#include "app/lobby/LobbyScreen.h"
#include "app/settings/LenscoreSettingPanel.h"
#include "camera/LenscoreManager.h"
#include "design/DesignTemplates.h"

namespace AppScreens {

void Register() {
    LobbyScreen::Register();
    CameraScreen::Register();
    LenscoreSettingPanel::RegisterTemplate();
    LenscoreManager::RegisterTemplate();
    DesignTemplates::RegisterAll();
}

}  // namespace AppScreens
