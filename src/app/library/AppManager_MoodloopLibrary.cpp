/*
 * Prepares the GIF-library screen when it starts, then builds the library on a delay. Start first
 * fills the shared paths, dialog hooks, frame rates and stored preferences, because they are
 * shared state that other code reads from outside this object. It then hands over to
 * _StartGifLibrary, whose delayed callback runs _BuildGifLibrary. That step keeps the library in
 * m_GifLibrary and routes its quit button to _OnQuitClick, so a click before then has nothing to
 * reach.
 */
#include "app/library/AppManager_MoodloopLibrary.h"

#include <filesystem>
#include <system_error>

#include "app/cover/StartGreetingCover.h"
#include "app/exit/DExitMenu.h"
#include "app/settings/LenscoreSettingPanel.h"
#include "design/DFreeTransformHandler.h"
#include "engine/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "foundation/DPlayerPref.h"
#include "foundation/UM_Wrapper.h"
#include "library/screen/GifLibrary.h"
#include "media/CommonPathName.h"
#include "media/gallery/FileBrowserManager.h"
#include "ui/DButton.h"
#include "ui/DDialog.h"
#include "ui/DDialogManager.h"
#include "ui/DUIOrientation.h"

namespace {

constexpr int kLibraryScene = 2;
constexpr int kFirstGifDisplayColumn = 5;
constexpr int kMinFavoriteGifSlots = 1000;
constexpr int kFrameRate = 60;

}  // namespace

void AppManager_MoodloopLibrary::Start() {
    DPlayerPref::Lumora_CurrentScene(kLibraryScene);
    // Both hooks belong to DDialog as a whole, not to one dialog. They capture nothing, so they do
    // not depend on this manager staying alive.
    DDialog::OnCreateCallback = [] { UM_Wrapper::iShowBanner(0); };
    DDialog::OnDestroyCallback = [] { UM_Wrapper::iHideBanner(); };

    const std::filesystem::path dataFolder = engine::Application::PersistentDataPath();
    auto& paths = Common::CommonPathName::Instance();
    paths.GifFolderName = m_GifFolderName;
    paths.GifGalleryDirectory = (dataFolder / m_GifFolderName).string();
    // With an error code argument a failure to create the folder is not thrown, so the rest of the
    // start still runs. A folder that already exists is no error.
    std::error_code ignored;
    std::filesystem::create_directories(paths.GifGalleryDirectory, ignored);
    paths.NativeGifFolderName = m_NativeGifFolderName;
    paths.NativePhotoFolderName = m_NativePhotoFolderName;

    // The camera screen records and copies straight into the data folder; what it left unfinished
    // goes here. This screen's own GIF folder is a sub-folder and is not searched.
    Drov::FileBrowserManager::ClearTemporaryFiles(dataFolder.string(), ".gif");
    Drov::FileBrowserManager::ClearTemporaryFiles(dataFolder.string(), ".png");

    if (m_StartGreetingCover) {
        if (m_ShowStartGreetingCover)
            m_StartGreetingCover->gameObject()->SetActive(true);
        else
            engine::Object::Destroy(m_StartGreetingCover->gameObject());
    }
    DUIOrientation::SetEnable(true);
    DFreeTransformHandler::ClearDictionaryOnAppStart();
    DDialogManager::EnableFramerateHandling = true;
    // With both rates at 60, an open dialog does not slow the screen, although the handling is
    // switched on.
    DDialogManager::Default_FrameRate = kFrameRate;
    DDialogManager::Lower_FrameRate = kFrameRate;
    LenscoreSettingPanel::HasUITheme = false;
    LenscoreSettingPanel::HasSaveEnergyOption = false;
    // A stored 0 counts as no choice yet; any other column count the user picked is kept.
    if (DPlayerPref::LumoraGifDisplayColumn() == 0) DPlayerPref::LumoraGifDisplayColumn(kFirstGifDisplayColumn);
    // This only raises the number: 200 becomes 1000, while 1500 stays.
    if (DPlayerPref::LumoraFavoriteGifSlotNum() < kMinFavoriteGifSlots)
        DPlayerPref::LumoraFavoriteGifSlotNum(kMinFavoriteGifSlots);
    _StartGifLibrary();
}

void AppManager_MoodloopLibrary::_StartGifLibrary() {
    // The manager may be destroyed during the delay, so the callback tests this reference before
    // using it.
    engine::Ref<AppManager_MoodloopLibrary> self(this);
    Invoke("_StartGifLibrary", [self] {
        if (self) self->_BuildGifLibrary();
    }, kLibraryDelay);
}

void AppManager_MoodloopLibrary::_BuildGifLibrary() {
    GifLibrary* library = GifLibrary::Create(nullptr, false);
    if (!library) return;
    m_GifLibrary = library;
    library->m_MinCanvasSortOrder = 0;
    // The screen's own exit dialog answers the quit button; the library holds no dialog slot of
    // its own, or the dialog would take it for another open dialog and only show a notice.
    library->m_BlockBackButton = false;
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // The zero width test comes first to avoid dividing by it. A 1080 x 1920 screen gives 1.78,
    // above 30/19 (about 1.58), and keeps the minimum columns; 1536 x 2048 gives 1.33 and gets one
    // more.
    const bool wide = width > 0 && height / width < kTallScreenRatio;
    library->Setup(0, 0, library->m_MinColumnCount + (wide ? 1 : 0), [] {});
    if (library->m_DBtnQuit) {
        engine::Ref<AppManager_MoodloopLibrary> self(this);
        library->m_DBtnQuit->AddOnClickAction(DButton::Action([self](DButton*) {
            if (self) self->_OnQuitClick();
        }));
    }
}

void AppManager_MoodloopLibrary::_OnQuitClick() {
    if (auto* exitMenu = gameObject()->GetComponent<DExitMenu>())
        exitMenu->ShowExitMenu(true);
    else if (m_GifLibrary)
        m_GifLibrary->QuitApp();
}
