#include "app/shell/AppScreens.h"

#include <memory>

#include "app/camera/CameraScreen.h"
#include "app/camera/ChromaPickerTemplate.h"
#include "app/camera/FileBrowserGifGallery.h"
#include "app/lobby/LobbyScreen.h"
#include "app/settings/LenscoreSettingPanel.h"
#include "camera/LenscoreManager.h"
#include "design/DesignTemplates.h"
#include "gifcapture/GifGalleryWindow.h"

namespace AppScreens {

void Register() {
    LobbyScreen::Register();
    CameraScreen::Register();
    LenscoreSettingPanel::RegisterTemplate();
    LenscoreManager::RegisterTemplate();
    DesignTemplates::RegisterAll();
    ChromaPickerTemplate::Register();
    GifGalleryWindow::Install(std::make_shared<FileBrowserGifGallery>());
}

}  // namespace AppScreens
