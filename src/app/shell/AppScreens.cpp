#include "app/shell/AppScreens.h"

#include <memory>

#include "app/camera/CameraScreen.h"
#include "app/cover/StartGreetingPickCover.h"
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
    ColorPickCover::Install(std::make_shared<StartGreetingPickCover>());
}

}  // namespace AppScreens
