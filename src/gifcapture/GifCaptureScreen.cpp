/*
 * Gives callers a usable screen at all times: Current returns the installed one or falls back to
 * an object whose methods do nothing.
 */
#include "gifcapture/GifCaptureScreen.h"

namespace {

// Pointer getters return null, so callers must check them. Close callbacks are dropped without
// being run.
class NoScreen : public GifCaptureScreen {
public:
    void ShowBubble(const std::string&, float, int) override {}
    void SetShowValueMessage(const std::string&, float) override {}
    bool effectEnabled() const override { return false; }
    bool isShutterSoundOn() const override { return false; }
    void SwitchOnOffEffect(bool, bool) override {}
    void SetEffectStateIcon(int, engine::Image*) override {}
    LenscoreManager* lenscoreManager() override { return nullptr; }
    engine::Transform* componentContainerT() override { return nullptr; }
    engine::Transform* cameraUIContainerT() override { return nullptr; }
    void ShowGifPreviewAndSharePanel(const std::string&, const std::string&, std::function<void()>) override {}
    void ShowGifGallery(std::function<void()>, const std::string&) override {}
    void ShowGifToolbar(const std::string&) override {}
    void ShowLoopkitPanel() override {}
    void StartRecordGif(float, int) override {}
    float GifEstimatedMemoryUse(float) override { return 0; }
};

}  // namespace

// The choice is made on each call, so a kept reference would miss a later Install. The fallback is
// created once, on first use.
GifCaptureScreen& GifCaptureScreen::Current() {
    static NoScreen none;
    return s_Installed ? *s_Installed : none;
}
