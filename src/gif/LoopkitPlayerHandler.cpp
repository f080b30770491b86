/*
 * Builds a file path or takes the web address, starts the player with it and, if asked, sizes the
 * picture once the first frame is known. OnEnable finds the player before it calls Play, since
 * Play does nothing without one.
 */
#include "gif/LoopkitPlayerHandler.h"

#include "engine/AsciiCase.h"
#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

void LoopkitPlayerHandler::OnEnable() {
    if (!m_PlayerComponent) m_PlayerComponent = GetComponent<LoopkitPlayerComponent>();
    if (m_AutoPlayOnEnable) Play();
}

void LoopkitPlayerHandler::OnDestroy() {
    if (m_PlayerComponent) m_PlayerComponent->Clear(true, true);
}

void LoopkitPlayerHandler::Play() {
    if ((!m_PlayWebGif && m_FileName.empty()) || (m_PlayWebGif && m_WebGifUrl.empty())) {
        engine::Debug::Log("Invalid GIF path! Missing filename or URL?");
        return;
    }
    if (!m_PlayerComponent) return;
    std::string path = m_WebGifUrl;
    if (!m_PlayWebGif) {
        // The parts are joined with slashes and the extension is added only if it is missing in
        // any letter case: folder "anim" with file "cat" ends in "/anim/cat.gif", while "cat.GIF"
        // stays as it is.
        path = FilePathName::Instance().GetAppPath(m_LocalDirectory);
        if (!m_FolderName.empty()) path += "/" + m_FolderName;
        path += "/" + m_FileName;
        if (!engine::AsciiCase::ToLower(m_FileName).ends_with(".gif")) path += ".gif";
    }
    m_PlayerComponent->Play(path, false);
    if (!m_SetSizeOnLoaded) return;
    if (!m_ImageDisplayHandler) m_ImageDisplayHandler = m_PlayerComponent->GetComponent<DImageDisplayHandler>();
    // The callback holds this handler, which is why OnDestroy asks the player to clear its
    // callbacks too.
    m_PlayerComponent->SetOnFirstFrameCallback(
        [this](const LoopkitPlayerComponent::FirstGifFrame& first) { SizeToFirstFrame(first.width, first.height); });
}

// Sized for the frame rather than handed the picture again: a display handler that clears its
// control first would destroy the texture the player draws into.
void LoopkitPlayerHandler::SizeToFirstFrame(int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Image and raw image are looked up separately; without a display handler each takes its
    // native size.
    if (auto* image = GetComponent<engine::Image>()) {
        if (m_ImageDisplayHandler) m_ImageDisplayHandler->SetImage(image, w, h);
        else image->SetNativeSize();
    }
    if (auto* rawImage = GetComponent<engine::RawImage>()) {
        if (m_ImageDisplayHandler) m_ImageDisplayHandler->SetRawImage(rawImage, w, h);
        else rawImage->SetNativeSize();
    }
}
