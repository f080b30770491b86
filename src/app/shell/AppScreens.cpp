/*
 * Connects the app's screens and templates to the libraries that use them. Register runs through
 * the screens' and templates' own registrations and installs a callback and two shared
 * implementations, through which the GIF library, the colour picker cover and the GIF gallery
 * window reach app code.
 */
#include "app/shell/AppScreens.h"

#include <memory>

#include "app/camera/CameraScreen.h"
#include "app/camera/ChromaPickerTemplate.h"
#include "app/camera/FileBrowserGifGallery.h"
#include "app/cover/StartGreetingPickCover.h"
#include "app/library/GifLibraryScreen.h"
#include "app/lobby/LobbyScreen.h"
#include "app/settings/LenscoreSettingPanel.h"
#include "camera/LenscoreManager.h"
#include "camera/filters/FilterShaders.h"
#include "design/DesignTemplates.h"
#include "gifcapture/GifGalleryWindow.h"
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
        // When the template cannot be made, no panel opens and onClose is dropped without being
        // called. The parent's current size serves as the reference canvas size.
        if (LenscoreSettingPanel* panel = LenscoreSettingPanel::Create(parent))
            panel->Setup(parent->rect().size(), minColumnCount, std::move(onClose));
    };
    ColorPickCover::Install(std::make_shared<StartGreetingPickCover>());
    ChromaPickerTemplate::Register();
    GifGalleryWindow::Install(std::make_shared<FileBrowserGifGallery>());
}

}  // namespace AppScreens
