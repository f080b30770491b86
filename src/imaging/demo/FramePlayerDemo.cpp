/*
 * Collects picture addresses, keeps the loader settings in step with the scene's controls, and
 * hands both to a frame player. The toggle and input field handlers only update members; the
 * player is given the settings when a play method calls PlayerWithSettings. Each play method sets
 * the player's callbacks and then starts it, and those callbacks size the display to the frame and
 * log progress. The address list also serves taps on the picture, which look up the current
 * frame's index in it.
 */
#include "imaging/demo/FramePlayerDemo.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/Debug.h"
#include "imaging/demo/DemoControls.h"
#include "platform/UrlOpener.h"

namespace {

constexpr float kFramesPerSecond = 1;
constexpr int kUnifyWidth = 1000;
constexpr int kUnifyHeight = 512;

// The folder name is typed in the scene; it must name a folder inside the cache root.
bool StaysInCache(const std::string& folderName) {
    const std::filesystem::path folder(folderName);
    // A root has to be refused because joining a path with a rooted one drops the left side, so
    // "/tmp" would replace the cache folder. Whole parts are compared: "a/../b" is refused, while
    // "a..b" is accepted.
    return !folder.has_root_path() && std::none_of(folder.begin(), folder.end(), [](const auto& part) {
        return part == "..";
    });
}

std::function<void(int, int)> LogPlayStarted(const std::string& tag) {
    return [tag](int width, int height) {
        engine::Debug::Log(tag + " OnPlayStarted Callback - Current texture size: " + std::to_string(width) + " x " +
                           std::to_string(height));
    };
}

}  // namespace

// The controls get their initial values without notifying, so their states are read once here;
// after that the listeners call the same two methods.
void FramePlayerDemo::Start() {
    OnToggleChange();
    OnInputFieldChange();
}

void FramePlayerDemo::OnToggleChange() {
    // A missing toggle counts as off as long as the other one exists; with both missing the mode
    // is left alone.
    const bool useCache = m_Toggle_UseCache ? m_Toggle_UseCache->isOn() : false;
    const bool replace = m_Toggle_Replace ? m_Toggle_Replace->isOn() : false;
    if (m_Toggle_UseCache || m_Toggle_Replace)
        m_LoaderManagement.CacheMode = DemoControls::CacheModeOf(useCache, replace);
}

void FramePlayerDemo::OnInputFieldChange() {
    if (m_InputField_FolderName) m_LoaderManagement.FolderName = m_InputField_FolderName->text();
    if (m_InputField_FileNamePrefix) m_LoaderManagement.FileNamePrefix = m_InputField_FileNamePrefix->text();
}

void FramePlayerDemo::AddUrl() {
    if (!m_InputField_Url) return;
    const std::string& url = m_InputField_Url->text();
    // Empty and repeated addresses are ignored, so adding the same address twice lists it once.
    if (url.empty() || std::find(m_ImageUrls.begin(), m_ImageUrls.end(), url) != m_ImageUrls.end()) return;
    m_ImageUrls.push_back(url);
    std::string shown;
    for (const std::string& listed : m_ImageUrls) shown += listed + "\n";
    if (m_Text_ShowUrls) m_Text_ShowUrls->text(shown);
}

void FramePlayerDemo::ClearUrl() {
    m_ImageUrls.clear();
    if (m_Text_ShowUrls) m_Text_ShowUrls->text("");
}

void FramePlayerDemo::FitDisplay(const TextureRastel& frame) {
    if (m_ImageDisplayHandler)
        m_ImageDisplayHandler->SetImage(m_DisplayImage.Get(), static_cast<float>(frame.m_Width),
                                        static_cast<float>(frame.m_Height));
}

Rastel::Rastel_PlayerImage* FramePlayerDemo::PlayerWithSettings() {
    if (!m_TexturePlayerImage) {
        engine::Debug::LogWarning("[FramePlayerDemo] no player in the scene");
        return nullptr;
    }
    m_TexturePlayerImage->LMGT = m_LoaderManagement;
    return m_TexturePlayerImage.Get();
}

void FramePlayerDemo::PlayImagesByUrl() {
    if (m_ImageUrls.empty()) {
        engine::Debug::LogWarning(
            "Url or file path is empty! Please add complete image link or local path in the ImageUrls list first.");
        return;
    }
    Rastel::Rastel_PlayerImage* player = PlayerWithSettings();
    if (!player) return;
    // The callbacks capture a Ref and test it before use, since the player may call them after
    // this component is gone.
    engine::Ref<FramePlayerDemo> self(this);
    player->SetOnPlayingCallback([self](TextureRastel& frame, int index) {
        if (self) self->FitDisplay(frame);
        engine::Debug::Log("(A) OnPlaying Callback CurrentFrameIndex: " + std::to_string(index) +
                           " Width x Height: " + std::to_string(frame.m_Width) + " * " +
                           std::to_string(frame.m_Height));
    });
    player->SetOnPlayStartedCallback(LogPlayStarted("(A)"));
    player->SetOnLoadingCompleteCallback([self] {
        if (!self || !self->m_TexturePlayerImage) return;
        Rastel::Rastel_PlayerImage* shown = self->m_TexturePlayerImage.Get();
        engine::Debug::Log("(A) OnLoadingComplete Callback, texture count: " + std::to_string(shown->m_TotalFrame()));
        // Frame indices start at 0, so with four frames index 3 is the last; it gets a delay of 3,
        // while the play rate is one frame per second.
        shown->SetFrameDelay(shown->m_TotalFrame() - 1, 3);
    });
    // Play comes last, so that the callbacks above are in place for the first frame.
    player->Play(m_ImageUrls, kFramesPerSecond, m_OptimizeMemoryUsage, kUnifyWidth, kUnifyHeight, true);
}

void FramePlayerDemo::PlayLocalFolderImages() {
    // This is checked before the player is touched, so a refused folder leaves its settings and
    // callbacks as they were.
    if (!StaysInCache(m_LoaderManagement.FolderName)) {
        engine::Debug::LogWarning("[FramePlayerDemo] refused the folder " + m_LoaderManagement.FolderName +
                                  ": it must be inside " + m_LoaderManagement.CacheDirectory());
        return;
    }
    Rastel::Rastel_PlayerImage* player = PlayerWithSettings();
    if (!player) return;
    engine::Ref<FramePlayerDemo> self(this);
    player->SetOnPlayingCallback([self](TextureRastel& frame, int index) {
        if (self) self->FitDisplay(frame);
        engine::Debug::Log("(B) OnPlaying Callback CurrentFrameIndex: " + std::to_string(index) +
                           "  Size: " + std::to_string(frame.m_Width) + " x " + std::to_string(frame.m_Height));
    });
    player->SetOnPlayStartedCallback(LogPlayStarted("(B)"));
    player->SetOnLoadingCompleteCallback([self] {
        if (self && self->m_TexturePlayerImage)
            engine::Debug::Log("(B) OnLoadingComplete Callback, texture count: " +
                               std::to_string(self->m_TexturePlayerImage->m_TotalFrame()));
    });
    const std::filesystem::path folder =
        std::filesystem::path(m_LoaderManagement.CacheDirectory()) / m_LoaderManagement.FolderName;
    player->Play(folder.string(), kFramesPerSecond, m_OptimizeMemoryUsage, kUnifyWidth, kUnifyHeight,
                 Rastel::Enum::ImageFormatFiltering::JPG_AND_PNG, m_MaxNoOfImage, m_StartIndex);
}

void FramePlayerDemo::OnBannerButtonClick() {
    const int index = m_TexturePlayerImage ? m_TexturePlayerImage->m_CurrentFrameIndex() : 0;
    engine::Debug::Log("--> OnBannerButtonClick (Open Event URL/Call related functions) - CurrentFrameIndex: " +
                       std::to_string(index));
    // The index can lie outside the list, for example after ClearUrl; with three addresses, 2
    // opens the third and 3 opens nothing. The sign is tested before the cast, which would turn -1
    // into a huge value.
    if (index >= 0 && static_cast<std::size_t>(index) < m_ImageUrls.size())
        platform::UrlOpener::Current()->Open(m_ImageUrls[static_cast<std::size_t>(index)]);
}
