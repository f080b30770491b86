#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/Image.h"
#include "gifcapture/GifDesignItems.h"
#include "gifcapture/preview/LumoraLoopkitPreviewSharePanel.h"
#include "ui/DButton.h"

// The design editor's small picture button that shows its newest photo or GIF: a thumbnail in a
// border with a short pop, loaded back from storage when the editor's panel comes up. The last
// photo's thumbnail is kept as LastSavedPhoto/LastSavedPhoto.jpg in the data folder; the last GIF's
// is the newest file of the GIF folder's "GifThumbnails". The GIF button opens the in-app GIF
// gallery, from which GIFs are imported, inspected, added to the design or opened in the preview
// panel. The picture shown is the component's own. Main thread only.
class LastImageThumbnail : public engine::Behaviour {
public:
    std::shared_ptr<GifDesignItems> m_DesignToolbar;
    engine::Ref<DButton> m_ThumbnailButton;
    engine::Ref<engine::Image> m_ThumbnailImage;
    engine::Ref<engine::Image> m_ThumbnailBorder;
    std::string m_ThumbnailFileName = "LastSavedPhoto.jpg";
    std::string m_InAppGifGalleryFolderName = "GifThumbnails";
    engine::Ref<LumoraLoopkitPreviewSharePanel> gifPreviewSharePlayer;

    static constexpr const char* kGalleryName = "GifLibraryGallery_Thumbnail";

    void LoadLastThumbnail(bool alwayShowBorder = true);
    void LoadLastGifThumbail(bool alwayShowBorder = true);
    // Shows originTexture resized to thumbnailSize on its longer side and releases originTexture
    // at the end of the frame, so the caller may still read it until then.
    void SetThumbnail(engine::Texture2D* originTexture, int thumbnailSize = 128, bool doCache = true,
                      bool alwayShowBorder = true);
    void SetGifThumbnail(engine::Texture2D* originTexture, int thumbnailSize = 128, bool alwayShowBorder = true);
    // Shows the texture as it is; the picture takes it over.
    void SetThumbnail(engine::Texture2D* thumbnailTexture, bool doCache = true, bool alwayShowBorder = true);

    void ShowInAppGifGallery();
    void ShowGallery();

    // The part of a GIF's path from its "GIF_" name on (the whole path without one).
    static std::string DisplayName(const std::string& path);
    // A GIF whose name still carries "_Temp" is being written.
    static bool IsStillEncoding(const std::string& path);

    void OnFileTap(const std::string& path);
    void OnIconTap(const std::string& path, int iconId);

protected:
    void OnDestroy() override;

private:
    void _ClearThumbnail();
    void _SetPictureVisible(bool visible, bool alwayShowBorder);
    void _Pop();
    void _Import();
    void _ShowBusyDialog(const std::string& path);
    void _ShowInfo(const std::string& path);
    void _AddToDesign(const std::string& path);
    void _OpenFromGallery(const std::string& path);
    void _OpenGifInLoopkitEditor(const std::string& filePath, std::function<void()> onClose);
};
