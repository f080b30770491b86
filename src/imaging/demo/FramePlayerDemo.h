#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "imaging/loaders/LoaderManagement.h"
#include "imaging/player/Rastel_PlayerImage.h"
#include "ui/DImageDisplayHandler.h"

// The frame-player demonstration: addresses or paths collected in the scene, or the pictures of a
// cache folder, play one per second on an image; a tap on the picture opens the address of the
// frame on show. The fields and switches set the loader settings the player is given.
class FramePlayerDemo : public engine::Behaviour {
public:
    // The scene "FramePlayerDemo": address list, loader settings, the two play buttons and the picture.
    static void RegisterScene();

    bool m_OptimizeMemoryUsage = true;
    int m_MaxNoOfImage = 0;
    int m_StartIndex = 0;
    Rastel::LoaderManagement m_LoaderManagement;
    engine::Ref<engine::Text> m_Text_ShowUrls;
    std::vector<std::string> m_ImageUrls;
    engine::Ref<engine::InputField> m_InputField_FileNamePrefix;
    engine::Ref<engine::InputField> m_InputField_FolderName;
    engine::Ref<engine::InputField> m_InputField_Url;
    engine::Ref<engine::Toggle> m_Toggle_UseCache;
    engine::Ref<engine::Toggle> m_Toggle_Replace;
    engine::Ref<Rastel::Rastel_PlayerImage> m_TexturePlayerImage;
    engine::Ref<DImageDisplayHandler> m_ImageDisplayHandler;
    engine::Ref<engine::Image> m_DisplayImage;

    // Controls the scene lacks leave their settings as they are.
    void OnToggleChange();
    void OnInputFieldChange();
    void AddUrl();
    void ClearUrl();
    void PlayImagesByUrl();
    void PlayLocalFolderImages();
    void OnBannerButtonClick();

protected:
    void Start() override;

private:
    // Sizes the picture to the frame on show.
    void FitDisplay(const TextureRastel& frame);
    // The scene's player, given the demonstration's loader settings; null (logged) without one.
    Rastel::Rastel_PlayerImage* PlayerWithSettings();
};
