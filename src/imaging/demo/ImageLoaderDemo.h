#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Toggle.h"
#include "imaging/files/FilePathName.h"
#include "ui/DImageDisplayHandler.h"

// The picture-loader demonstration: the button loads the address or path typed in the scene,
// through the cache folder and file named there, and shows the picture on the raw image.
class ImageLoaderDemo : public engine::Behaviour {
public:
    // The scene "ImageLoaderDemo": the three fields, two switches, the load button and the picture.
    static void RegisterScene();

    std::string m_ImageUrl;
    bool m_CacheAsPerUrl = false;
    std::string m_FileName;
    std::string m_FileExtension = ".jpg";
    FilePathName::AppPath m_CacheDirectoryEnum = FilePathName::AppPath::PersistentDataPath;
    std::string m_FolderName;
    bool m_UseCache = true;
    bool m_Replace = true;
    engine::Ref<engine::InputField> m_InputField_FileName;
    engine::Ref<engine::InputField> m_InputField_FolderName;
    engine::Ref<engine::InputField> m_InputField_Url;
    engine::Ref<engine::Toggle> m_Toggle_UseCache;
    engine::Ref<engine::Toggle> m_Toggle_Replace;
    engine::Ref<DImageDisplayHandler> m_ImageDisplayHandler;
    engine::Ref<engine::RawImage> m_RawImage;

    void OnButtonClick_LoadImage();
    // Takes the fields' texts and the switches' states; a control the scene lacks leaves its value.
    void _UpdateParameters();
};
