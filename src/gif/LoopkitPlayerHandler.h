#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "gif/LoopkitPlayerComponent.h"
#include "imaging/files/FilePathName.h"
#include "ui/DImageDisplayHandler.h"

// Plays a GIF file or address on the player of its own object when it is enabled, and can size
// the picture to the GIF's first frame. Its fields are screen data.
class LoopkitPlayerHandler : public engine::Behaviour {
public:
    // Logs and plays nothing without a file name (or an address for a web GIF).
    void Play();

    engine::Ref<LoopkitPlayerComponent> m_PlayerComponent;
    FilePathName::AppPath m_LocalDirectory = FilePathName::AppPath::StreamingAssetsPath;
    std::string m_FolderName;
    std::string m_FileName;
    bool m_AutoPlayOnEnable = true;
    bool m_SetSizeOnLoaded = true;
    engine::Ref<DImageDisplayHandler> m_ImageDisplayHandler;
    bool m_PlayWebGif = false;
    std::string m_WebGifUrl;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SizeToFirstFrame(int width, int height);
};
