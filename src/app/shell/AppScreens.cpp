#include "app/shell/AppScreens.h"

#include <memory>

#include "app/camera/CameraScreen.h"
#include "app/camera/ChromaPickerTemplate.h"
#include "app/camera/FileBrowserGifGallery.h"
#include "app/cover/StartGreetingPickCover.h"
#include "app/library/GifLibraryScreen.h"
#include "app/lobby/LobbyScreen.h"
#include "app/settings/LenscoreSettingPanel.h"
#include "app/settings/SettingPanelLinks.h"
#include "camera/LenscoreManager.h"
#include "camera/filters/FilterShaders.h"
#include "design/DesignTemplates.h"
#include "design/toolbar/GifLibraryShowing.h"
#include "gifcapture/GifGalleryWindow.h"
#include "library/screen/GifLibrary.h"
#include "library/screen/GifLibraryShell.h"
#include "library/screen/GifLibraryTemplate.h"

namespace AppScreens {

void Register() {
    LobbyScreen::Register();
    CameraScreen::Register();
    GifLibraryScreen::Register();
    LenscoreSettingPanel::RegisterTemplate();
    LenscoreManager::RegisterTemplate();
    // The rig's live effects and its chroma key need their shaders and material.
    FilterShaders::Register();
    DesignTemplates::RegisterAll();
    // The GIF toolbar over the camera screen.
    GifLibraryTemplate::Register();
    GifLibraryShell::showSettingPanel = [](engine::RectTransform* parent, int minColumnCount,
                                           std::function<void()> onClose) {
        LenscoreSettingPanel* panel = LenscoreSettingPanel::Create(parent);
        if (!panel) return;
        panel->Setup(parent->rect().size(), minColumnCount, std::move(onClose));
        SettingPanelLinks::Fill(*panel, SettingPanelLinks::PromotedStoreTitle());
    };
    // The design editor asks whether a library lies over it; it cannot see the library's layer.
    GifLibraryShowing::isShowing = [] { return GifLibrary::IsShowing; };
    ColorPickCover::Install(std::make_shared<StartGreetingPickCover>());
    ChromaPickerTemplate::Register();
    GifGalleryWindow::Install(std::make_shared<FileBrowserGifGallery>());
}

}  // namespace AppScreens
