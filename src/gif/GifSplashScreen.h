#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"

// The start-up screen: plays the logo GIF of the read-only assets once through the GIF engine
// manager, after at least m_DecodeProgressToStartPlayer of its frames were decoded, then opens the
// next screen. A logo that does not load leaves the screen on its cover.
class GifSplashScreen : public engine::Behaviour {
public:
    static constexpr const char* kSceneName = "Splash";
    // Registers the scene under kSceneName, opening nextSceneName when the logo has played.
    static void RegisterScene(const std::string& nextSceneName);

    std::string m_GifFileName = "Logo.gif";
    std::string m_NextSceneName = "Main";
    float m_DecodeProgressToStartPlayer = 0.5f;
    bool m_OptimizeMemoryUsage = false;
    engine::Ref<engine::RawImage> m_RawImage;
    engine::Ref<engine::Image> m_ImageCover;
    engine::Ref<engine::Slider> m_Slider_LoadingProgress;

protected:
    void Start() override;

private:
    void OnLoading(float progress);
    void OnPlaying(int frameIndex);

    int m_TotalFrame = 0;
    bool m_Leaving = false;
};
