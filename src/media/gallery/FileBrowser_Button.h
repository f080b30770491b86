#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "media/gallery/FileBrowserTypes.h"

class FileBrowser_UI;

// One row of the gallery: its picture (an icon or a generated thumbnail), its label by content
// type, a delete button with a confirmation, icon buttons, and the progress of a GIF still being
// written. Rows are refilled as the list scrolls. Main thread only.
class FileBrowser_Button : public engine::Behaviour {
public:
    using ButtonType = FileBrowserTypes::ButtonType;
    using LenscoreContentType = FileBrowserTypes::LenscoreContentType;

    struct IconButton {
        engine::Ref<engine::Button> button;
        int id = 0;
        // Content types the button shows for; empty means always.
        std::vector<LenscoreContentType> contentTypes;
    };

    // Set in the row template.
    engine::Ref<engine::Texture2D> _tDrive, _tFolder, _tFile, _tGifFile;
    engine::Ref<engine::Button> _tButton;
    engine::Ref<engine::RawImage> _tSubImage;
    engine::Ref<engine::Text> _sLabel;
    engine::Ref<engine::Button> btn_Delete;
    std::vector<IconButton> iconButtons;
    engine::Event<FileBrowser_Button*> _tOnInit;
    engine::Event<FileBrowser_Button*> _tGenThumnail;
    // The window the row belongs to; the single window when unset.
    engine::Ref<FileBrowser_UI> _tUI;

    // Runtime.
    ButtonType _eType = ButtonType::File;
    std::string _sPath;
    bool newlyInit = false;
    std::string labelText;

    static inline std::string _LocaleTime;
    static inline std::string _LocaleFileSize;
    static const std::string& _GetLocaleTime();
    static const std::string& _GetLocaleFileSize();
    static void ResetLocale();

    void Init(int itemId, ButtonType eType, const std::string& sPath, const std::string& sLabel);
    // A folder row (Init takes existing files only): the folder icon and name, taps as any row.
    void ShowFolder(const std::string& sPath, const std::string& sLabel);
    void OnClick();
    void OnIconClick(int iconButtonId);
    bool CheckToSetVisible();
    void _UpdateProgress(int workerId, float progress);
    void InitFlags() { newlyInit = true; }
    void GenThumnailInvoke();
    void Clear();
    void _SimpleGenerateThumbnail(const std::string& imagePath, engine::RawImage* image);
    // Shows a generated picture, which the row then owns; null shows nothing new.
    void ShowGeneratedPicture(engine::Ref<engine::Texture2D> texture);
    bool ShowsGeneratedPicture() const { return static_cast<bool>(_generated); }

protected:
    void OnDestroy() override;

private:
    FileBrowser_UI* Window() const;
    void ConfirmDelete();
    void DropProgressSubscription();
    bool IsIcon(const engine::Texture* texture) const;

    engine::Ref<engine::Texture2D> _generated;
    std::string _progressJob;
    int _progressId = 0;
};
