/*
 * Adapts the GIF gallery interface to the shared FileBrowserManager. Show sets up the named
 * gallery, wires the import button and opens the browser on GIFs, while Hide and ImportGif pass
 * straight on to the manager.
 */
#include "app/camera/FileBrowserGifGallery.h"

#include "engine/ui/RectTransform.h"
#include "media/gallery/FileBrowserManager.h"

using Drov::FileBrowserManager;

// Each handler is copied into its own lambda, so none of them depends on the Handlers argument
// after Show returns; an unset one makes its tap do nothing.
void FileBrowserGifGallery::Show(const std::string& galleryName, const std::string& folder, engine::Transform* parent,
                                 Handlers handlers) {
    FileBrowserManager::SetupFileBrowser(galleryName, folder, nullptr, dynamic_cast<engine::RectTransform*>(parent));
    FileBrowser_UI* ui = FileBrowserManager::m_UI();
    // The window is fetched only after the setup call, and without one nothing is opened.
    if (!ui) return;
    ui->SetComponentOptions(true, true);
    if (ui->m_DBtnImportFile) {
        ui->m_DBtnImportFile->SetOnClickAction([onImport = handlers.onImport](DButton*) {
            if (onImport) onImport();
        });
    }
    FileBrowserManager::ShowBrowser(
        galleryName, {}, {},
        [onFileTap = handlers.onFileTap](FileBrowser_UI::ButtonType, const std::string& path) {
            if (onFileTap) onFileTap(path);
        },
        [onIconTap = handlers.onIconTap](FileBrowser_UI::ButtonType, const std::string& path, int iconId) {
            if (onIconTap) onIconTap(path, iconId);
        },
        FileBrowser_UI::LenscoreContentType::Gif, -1);
}

void FileBrowserGifGallery::Hide() { FileBrowserManager::HideBrowser(); }

void FileBrowserGifGallery::ImportGif(const std::string& subFolder, std::function<void(const std::string& result)> onResult) {
    // Only the first of the two strings the manager reports is passed on.
    FileBrowserManager::ImportFile("FileBrowser", FileBrowserManager::FileType::GIF, subFolder,
                                   [onResult = std::move(onResult)](const std::string& result, const std::string&) {
                                       if (onResult) onResult(result);
                                   });
}
