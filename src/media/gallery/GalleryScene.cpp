/*
 * Builds a small scene around the gallery window and opens the GIF gallery at once. Each open
 * function follows the same order: SetupFileBrowser with a gallery key and folder, then the
 * component options on the window it fetches, then ShowBrowser with the same key. Choices are just
 * logged. Both functions share screenCanvas, which Build fills, so they rely on the scene having
 * been built.
 */
#include "media/gallery/GalleryScene.h"

#include <filesystem>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "foundation/CSVManager.h"
#include "foundation/Locale.h"
#include "imaging/demo/DemoControls.h"
#include "media/CommonPathName.h"
#include "media/gallery/FileBrowserManager.h"
#include "ui/DTopCanvas.h"

namespace GalleryScene {
namespace {

// Each key goes to both SetupFileBrowser and ShowBrowser, so the two calls of one gallery must use
// the same constant.
constexpr const char* kGifGallery = "LumoraGifLibrary";
constexpr const char* kColorSampleGallery = "LumoraColorSampleGallery";

engine::Ref<engine::RectTransform> screenCanvas;

void LogClick(FileBrowser_UI::ButtonType, const std::string& path) { engine::Debug::Log("[Gallery] chose " + path); }

void LogIconClick(FileBrowser_UI::ButtonType, const std::string& path, int id) {
    engine::Debug::Log("[Gallery] icon " + std::to_string(id) + " of " + path);
}

void Build() {
    CSVManager::Instance()->Initialize();
    Common::CommonPathName& paths = Common::CommonPathName::Instance();
    // As the camera screen sets the layout up: the GIF gallery is the data folder itself.
    paths.GifFolderName = "";
    paths.GifGalleryDirectory = engine::Application::PersistentDataPath().string();
    // A failure to create the folder is ignored here, and the scene is built all the same.
    std::error_code error;
    std::filesystem::create_directories(paths.GifGalleryDirectory, error);

    engine::RectTransform* canvas = DemoControls::Canvas("Canvas");
    // Has to be stored before OpenGifGallery runs at the end of Build, as that function passes it
    // on as the canvas and the parent transform.
    screenCanvas = canvas;
    canvas->gameObject()->AddComponent<DTopCanvas>();
    DemoControls::Label(canvas, "Title", Locale::t("LABEL_FB_Title"), {0, 700}, {1000, 120}, 64);
    DemoControls::Button(canvas, "Btn_GifGallery", Locale::t("LABEL_FB_Title"), {0, 150})->onClick().AddListener(OpenGifGallery);
    DemoControls::Button(canvas, "Btn_ColorSamples", Locale::t("LABEL_FB_ColorSamples"), {0, 0})
        ->onClick()
        .AddListener(OpenColorSamples);
    OpenGifGallery();
}

}  // namespace

void OpenGifGallery() {
    Common::CommonPathName& paths = Common::CommonPathName::Instance();
    Drov::FileBrowserManager::SetupFileBrowser(kGifGallery, paths.GifGalleryDirectory,
                                               screenCanvas ? screenCanvas->gameObject()->GetComponent<engine::Canvas>() : nullptr,
                                               screenCanvas.Get());
    FileBrowser_UI* ui = Drov::FileBrowserManager::m_UI();
    // Without a window there is nothing to set options on, so the gallery is not shown.
    if (!ui) return;
    ui->SetComponentOptions(true, true);
    if (ui->m_DBtnImportFile)
        ui->m_DBtnImportFile->SetOnClickAction([](DButton*) {
            Drov::FileBrowserManager::ImportFile("FileBrowser", Drov::FileBrowserManager::FileType::GIF,
                                                 Common::CommonPathName::Instance().GifFolderName,
                                                 [](const std::string& result, const std::string&) {
                                                     engine::Debug::Log("[Gallery] import: " + result);
                                                     // The answer may come after the window was closed or
                                                     // replaced, so the window is fetched again and
                                                     // refreshed only while a browser is open.
                                                     // Refresh(true) keeps the scroll position, so the
                                                     // list does not jump after an import.
                                                     if (FileBrowser_UI* window = Drov::FileBrowserManager::m_UI())
                                                         if (FileBrowser_UI::HasFileBrowser) window->Refresh(true);
                                                 });
        });
    Drov::FileBrowserManager::ShowBrowser(kGifGallery, [](const std::string&) {}, [](const std::string&) {}, LogClick,
                                          LogIconClick, FileBrowser_UI::LenscoreContentType::Gif, -1);
}

void OpenColorSamples() {
    Drov::FileBrowserManager::SetupFileBrowser(kColorSampleGallery, Common::CommonPathName::Instance().ColorSamplePath(),
                                               screenCanvas ? screenCanvas->gameObject()->GetComponent<engine::Canvas>() : nullptr,
                                               screenCanvas.Get());
    FileBrowser_UI* ui = Drov::FileBrowserManager::m_UI();
    if (!ui) return;
    // Import is switched off here, because the action OpenGifGallery gives that button imports
    // GIFs; deleting stays available.
    ui->SetComponentOptions(false, true);
    Drov::FileBrowserManager::ShowBrowser(kColorSampleGallery, [](const std::string&) {}, [](const std::string&) {}, LogClick,
                                          LogIconClick, FileBrowser_UI::LenscoreContentType::ColorSample, -1);
}

// Only hands over the name and Build; nothing is created until the scene manager runs it, so this
// must come before the scene is loaded by name.
void Register() { engine::SceneManager::RegisterScene(kSceneName, Build); }

}  // namespace GalleryScene
