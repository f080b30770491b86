#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/graphics/RenderTexture.h"
#include "gif/ImageRotator.h"
#include "gifcapture/GifCapturePanel.h"
#include "ui/DSlideButton.h"
#include "ui/DSlider.h"
#include "ui/DToggle.h"

// Makes a GIF from a short series of still shots of the camera picture, one per shutter tap, each
// shown for a fixed time. Shots are captured from the rig's main camera into render textures and
// queued; the series keeps its last MaxPics shots. Finishing hands the queue to a converter of its
// own and starts an empty one, so the next series never mixes with the one still encoding. Each
// shot may also be kept as a photo in the album. Lives in the GIF hub beside the recorder.
class PicToGifPanel : public GifCapturePanel {
public:
    engine::Ref<DSlider> m_SliderInterval;
    engine::Ref<DSlider> m_SliderMaxPics;
    // 0 keep as PNG, 1 as JPG, 2 keep nothing.
    engine::Ref<DSlideButton> m_SliderBtnSaveOrigin;
    engine::Ref<DSlideButton> m_SliderBtnResolution;
    // The recorder's table: 0 Right, 1 Left, 2 None, 3 HalfCircle.
    engine::Ref<DSlideButton> m_SliderBtnOrientation;
    engine::Ref<DToggle> m_ToggleEffect;
    engine::Ref<DButton> m_BtnSettings;
    engine::Ref<DButton> m_BtnBack;
    // Its caption shows the number of shots taken ("00" when none).
    engine::Ref<DButton> m_BtnTakePhoto;
    engine::Ref<DButton> m_BtnCancelPhoto;
    engine::Ref<DButton> m_BtnFinishPhoto;

    int CurrentPicCount = 0;

    void Setup(std::function<void()> onClose);
    void LoadRecorderSettings();
    void SaveRecorderSettings() override;
    void TakePhoto();
    void FinishTakePhoto();
    void CancelTakePhoto();
    void SetTakePhotoButtonText(const std::string& text);

    float Interval() const;
    int MaxPics() const;
    // clamp(screen width, 320, 400 + 200 × index) for index 0..2; 0 otherwise.
    int GifWidth() const;
    ImageRotator::Rotation GifRotation() const;
    engine::Vector2 GifAspectRatio() const;
    // The shots of the current series, oldest first.
    const std::deque<engine::Ref<engine::RenderTexture>>& Shots() const { return _qTextures; }

    static int WidthOf(int index, int screenWidth);

    static constexpr int kEffectIconSlot = 4;
    static constexpr float kSubButtonsOffsetX = 200;
    static constexpr int kKeepPng = 0;
    static constexpr int kKeepJpg = 1;

protected:
    void Start() override;
    void OnDestroy() override;
    DButton* MainButton() const override { return m_BtnTakePhoto.Get(); }
    DButton* CancelButton() const override { return m_BtnCancelPhoto.Get(); }
    DButton* FinishButton() const override { return m_BtnFinishPhoto.Get(); }
    void ClearBusyFlagsAfterFailure() override;

private:
    void OnShot(engine::RenderTexture* shot);
    void KeepAsPhoto(engine::RenderTexture* shot, bool jpg);
    void _OnFileSaved(const std::string& path);
    static void _FlushMemory(std::deque<engine::Ref<engine::RenderTexture>>& shots);
    const std::string& _GetLocaleCancel();
    const std::string& _GetLocaleSaving();

    std::deque<engine::Ref<engine::RenderTexture>> _qTextures;
    std::string _LocaleCancel, _LocaleSaving;
    bool _hasSetup = false;
};
