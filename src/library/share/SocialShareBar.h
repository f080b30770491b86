#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "gifrecords/GifItemData.h"
#include "ui/DButton.h"
#include "ui/DButtonMenu.h"

class DDialog;

// The sliding strip of share actions under one GIF: copy its link (a local GIF goes to the GIF
// service first), save it into the in-app gallery or a device album, open a share site, write a
// mail, open the share sheet, expand the button menu and close. A local GIF (the gallery's viewer)
// comes through Setup with its file; a web GIF (the GIF library) through SetGifDataAndShareInfo.
// Main thread only.
class SocialShareBar : public engine::Behaviour {
public:
    enum class SaveDestination { InAppGallery = 0, DeviceGallery = 1 };

    // Units the container drops below its place when hidden.
    static constexpr float kHideDrop = 250;
    // Seconds before the upload dialog's Cancel button can be used.
    static constexpr float kUploadCancelAfter = 15;
    // The file the share sheet receives, in the private data folder.
    static constexpr const char* kShareImageFileName = "share_Temp.png";

    engine::Ref<engine::RectTransform> m_ContainerRT;
    engine::Ref<DButtonMenu> m_DButtonMenu;
    engine::Ref<DButton> m_DBtnMore;
    engine::Ref<DButton> m_DBtnSave;
    engine::Ref<DButton> m_DBtnInAppSave;
    engine::Ref<DButton> m_DBtnClose;
    std::string m_SharedGif_StoreIdentifier = "SharedGif";

    void Setup(const std::string& gifPath, std::function<void()> onClose);
    void SetGifDataAndShareInfo(const GifItemData& gifData, const std::string& selectedGifUrl,
                                const std::string& shareTitle, const std::string& shareDescription,
                                const std::string& gifPlayerName);
    void SetCloseAction(std::function<void()> onClose);
    void Show(std::function<void()> onComplete = {});
    void Hide(std::function<void()> onComplete = {});

    // Bound to the template's buttons.
    void Close();
    void More();
    void Copy();
    void Save_InAppGallery();
    void Save_DeviceGallery();
    void ShareGif_Giphy(std::int32_t platformEnumInt);
    void SendEmail();
    void MobileNativeShare();

    // What the bar knows of its GIF, for the screens that hold it.
    const std::string& gifPath() const { return _gifPath; }
    const std::string& gifId() const { return _gifId; }
    const std::string& gifUrl() const { return _gifUrl; }
    const std::string& gifBitlyUrl() const { return _gifBitlyUrl; }
    bool isSaved() const { return _isSaved; }
    bool hasSavedInCurrentView() const { return _hasSavedInCurrentView; }
    engine::Vector3 containerShowPos() const { return _containerShowPos; }
    engine::Vector3 containerHidePos() const { return _containerHidePos; }

private:
    bool _isWebSource() const { return !_gifId.empty() || !_gifUrl.empty() || !_gifBitlyUrl.empty(); }
    std::string _ShareKey() const;
    void _Upload();
    void _OnUploaded(const std::string& gifId, const engine::Ref<DDialog>& wait);
    void _UploadFailed(const engine::Ref<DDialog>& wait);
    void _DoCopy();
    void _Save(SaveDestination destination);
    // After the confirmation: writes the GIF under a new name and disables the destination's button.
    void _SaveNow(SaveDestination destination);
    void _SaveLocal(SaveDestination destination, const std::string& name);
    void _SaveBytes(SaveDestination destination, const std::string& name, const std::vector<std::uint8_t>& bytes,
                    std::string& savedPath);
    void _DownloadGif(SaveDestination destination, std::function<void(const std::string&)> onComplete,
                      bool promptDialog);
    // The container's place in the template is where it shows; taken once, before it first moves.
    void _KeepContainerPositions();
    void _Animation(engine::RectTransform* target, engine::Vector3 start, engine::Vector3 end,
                    std::function<void()> onComplete);
    void _SetShareContent(const std::string& title, const std::string& description, const std::string& image,
                          const std::string& shareUrl);
    void _WriteShareInfo(const std::string& key);
    // The first decoded frame of the web GIF's player; null while there is none.
    engine::Texture2D* _PlayerFirstFrame() const;

    std::string _title, _description, _image, _shareUrl;
    std::string _gifPath;
    bool _isSaved = false;
    std::string _gifId, _gifBitlyUrl, _gifUrl;
    std::string _gifPlayerName;
    engine::Vector3 _containerShowPos{}, _containerHidePos{};
    bool _hasContainerPositions = false;
    std::function<void()> _onClose;
    bool _hasSavedInCurrentView = false;
    bool _isButtonMenuSwitching = false;
    // Game time after which the upload dialog's Cancel works; negative once it does.
    float _uploadCancelAt = -1;
};
