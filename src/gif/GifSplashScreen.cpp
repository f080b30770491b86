/*
 * Builds the start-up scene in code and plays one GIF through the shared LoopkitManager.
 * RegisterScene stores a builder that creates the canvas objects and fills the component's fields;
 * Start then begins the playback and hangs callbacks on the manager's player. The first frame
 * hides the cover and records the frame count, loading progress resumes the held player, and
 * OnPlaying uses the frame count to recognise the last frame and leave.
 */
#include "gif/GifSplashScreen.h"

#include <algorithm>
#include <memory>

#include "engine/Application.h"
#include "engine/AsciiCase.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gif/LoopkitManager.h"
#include "ui/DImageDisplayHandler.h"
#include "ui/DrovDemoAnimation.h"
#include "ui/templates/TemplateParts.h"

namespace {

using namespace engine;

RectTransform* AddChild(Transform* parent, const char* name) {
    auto object = New<GameObject>(name, std::make_unique<RectTransform>());
    auto* rect = static_cast<RectTransform*>(object->transform());
    rect->SetParent(parent, false);
    return rect;
}

// Anchors on the parent's corners with no size difference make the rect follow the parent's size.
void Stretch(RectTransform* rect) {
    rect->anchorMin({0, 0});
    rect->anchorMax({1, 1});
    rect->sizeDelta({0, 0});
}

// A thin bar near the bottom: its fill grows with the value.
Slider* ProgressBar(Transform* parent) {
    RectTransform* bar = AddChild(parent, "LoadingProgress");
    // The bar spans 20% to 80% of the parent's width at 10% of its height. Both y anchors are
    // equal, so the 16 in sizeDelta is its whole height.
    bar->anchorMin({0.2f, 0.1f});
    bar->anchorMax({0.8f, 0.1f});
    bar->sizeDelta({0, 16});
    bar->gameObject()->AddComponent<Image>()->color(Color(1, 1, 1, 0.2f));
    RectTransform* area = AddChild(bar, "Fill Area");
    Stretch(area);
    RectTransform* fill = AddChild(area, "Fill");
    Stretch(fill);
    fill->gameObject()->AddComponent<Image>()->color(Color::white());
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    slider->fillRect(fill);
    slider->interactable(false);
    slider->value(0);
    return slider;
}

}  // namespace

void GifSplashScreen::RegisterScene(const std::string& nextSceneName) {
    // The name is captured by value because the stored builder may run after the caller's string
    // is gone.
    SceneManager::RegisterScene(kSceneName, [nextSceneName] {
        auto root = New<GameObject>("GifSplashScreen", std::make_unique<RectTransform>());
        TemplateParts::MakeScreenCanvas(root.Get());
        auto* splash = root->AddComponent<GifSplashScreen>();
        splash->m_NextSceneName = nextSceneName;

        RectTransform* background = AddChild(root->transform(), "Background");
        Stretch(background);
        background->gameObject()->AddComponent<Image>()->color(Color::black());

        RectTransform* logo = AddChild(root->transform(), "Logo");
        logo->sizeDelta({900, 900});
        splash->m_RawImage = logo->gameObject()->AddComponent<RawImage>();
        auto* fit = logo->gameObject()->AddComponent<DImageDisplayHandler>();
        fit->m_BoundingType = DImageDisplayHandler::BoundingType::WidthAndHeight;
        fit->m_Size = {900, 900};
        fit->m_AutoClearTexture = false;

        splash->m_Slider_LoadingProgress = ProgressBar(root->transform());

        RectTransform* cover = AddChild(root->transform(), "Cover");
        Stretch(cover);
        splash->m_ImageCover = cover->gameObject()->AddComponent<Image>();
        splash->m_ImageCover->color(Color::black());
    });
}

void GifSplashScreen::Start() {
    // The test ignores case: "Logo.GIF" stays as it is, while "Logo" becomes "Logo.gif".
    if (!AsciiCase::ToLower(m_GifFileName).ends_with(".gif")) m_GifFileName += ".gif";
    const std::string path = (Application::StreamingAssetsPath() / m_GifFileName).string();
    LoopkitManager& manager = LoopkitManager::Instance();
    manager.m_OptimizeMemoryUsage = m_OptimizeMemoryUsage;
    m_TotalFrame = 0;
    // The callbacks sit in the shared manager and may arrive after this screen is destroyed, so
    // each one tests this reference first.
    const Ref<GifSplashScreen> self = this;
    manager.PlayGif(path, m_RawImage.Get(), [self](float progress) {
        if (self) self->OnLoading(progress);
    });
    manager.SetPlayerOnFirstFrame([self](const LoopkitPlayerComponent::FirstGifFrame& first) {
        if (!self) return;
        if (self->m_ImageCover) self->m_ImageCover->gameObject()->SetActive(false);
        if (self->m_RawImage) {
            if (auto* fit = self->m_RawImage->GetComponent<DImageDisplayHandler>())
                fit->SetRawImage(self->m_RawImage.Get(), static_cast<float>(first.width), static_cast<float>(first.height));
        }
        self->m_TotalFrame = first.totalFrame;
        // Holds the player on the first frame until OnLoading or the end of decoding resumes it. A
        // threshold of 0 skips the hold.
        if (self->m_DecodeProgressToStartPlayer > 0) LoopkitManager::Instance().PausePlayer();
    });
    manager.SetPlayerOnDecodeComplete([self](const LoopkitPlayerComponent::DecodedResult&) {
        if (!self) return;
        // Resumes here as well, so a threshold that progress never reaches, such as 1.5, cannot
        // hold the player for good.
        LoopkitManager::Instance().ResumePlayer();
        if (self->m_Slider_LoadingProgress) self->m_Slider_LoadingProgress->gameObject()->SetActive(false);
    });
    manager.SetPlayerOnPlaying([self](const std::shared_ptr<GifTexture>&) {
        if (!self) return;
        const LoopkitManager& current = LoopkitManager::Instance();
        if (current.m_GifPlayer && current.m_GifPlayer->playerComponent())
            self->OnPlaying(current.m_GifPlayer->playerComponent()->spriteIndex);
    });
}

void GifSplashScreen::OnLoading(float progress) {
    if (m_Slider_LoadingProgress) m_Slider_LoadingProgress->value(progress);
    // With the default 0.5, a report of 0.4 only moves the bar and 0.5 resumes. Later reports
    // resume again.
    if (progress >= m_DecodeProgressToStartPlayer) LoopkitManager::Instance().ResumePlayer();
}

void GifSplashScreen::OnPlaying(int frameIndex) {
    // Indices start at 0, so the last of 30 frames is index 29. Until the first frame arrives
    // m_TotalFrame is 0, which no index from 0 up matches. m_Leaving keeps the exit from being
    // scheduled twice.
    if (m_Leaving || frameIndex + 1 != m_TotalFrame) return;
    // The last frame: rewind (frame 0 is what this step shows), then leave a frame later.
    m_Leaving = true;
    LoopkitManager::Instance().StopPlayer();
    // Copied so that the delayed step needs no member of this screen.
    const std::string next = m_NextSceneName;
    DrovDemoAnimation::WaitFrames(1, [next] {
        LoopkitManager::Instance().Clear();
        if (!next.empty()) SceneManager::LoadScene(next);
    });
}
