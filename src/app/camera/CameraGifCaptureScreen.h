#pragma once

#include "gifcapture/GifCaptureScreen.h"

class AppManager_ColorPicker;

// The camera screen as the GIF capture panels see it: each request goes to the screen's manager.
// The manager owns one and installs it while it lives. The GIF gallery and the GIF toolbar are
// not on this screen yet; asking for them logs so and opens nothing.
class CameraGifCaptureScreen : public GifCaptureScreen {
public:
    explicit CameraGifCaptureScreen(AppManager_ColorPicker& manager) : m_Manager(manager) {}

    void ShowBubble(const std::string& text, float displayTime, int width) override;
    void SetShowValueMessage(const std::string& text, float seconds) override;
    bool effectEnabled() const override;
    bool isShutterSoundOn() const override;
    void SwitchOnOffEffect(bool on, bool force) override;
    void SetEffectStateIcon(int slot, engine::Image* image) override;
    LenscoreManager* lenscoreManager() override;
    engine::Transform* componentContainerT() override;
    engine::Transform* cameraUIContainerT() override;
    void ShowGifPreviewAndSharePanel(const std::string& gifPath, const std::string& recorderName,
                                     std::function<void()> onClose) override;
    void ShowGifGallery(std::function<void()> onClose, const std::string& message) override;
    void ShowGifToolbar(const std::string& useCase) override;
    void ShowLoopkitPanel() override;
    void StartRecordGif(float seconds, int fps) override;
    float GifEstimatedMemoryUse(float seconds) override;

private:
    AppManager_ColorPicker& m_Manager;
};
