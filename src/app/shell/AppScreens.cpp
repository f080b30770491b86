#include "app/shell/AppScreens.h"

#include "app/lobby/LobbyScreen.h"
#include "app/settings/LenscoreSettingPanel.h"

namespace AppScreens {

void Register() {
    LobbyScreen::Register();
    LenscoreSettingPanel::RegisterTemplate();
}

}  // namespace AppScreens
