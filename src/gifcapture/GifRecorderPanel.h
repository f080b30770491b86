#pragma once

#include <functional>
#include <string>

#include "gif/EncodePlayMode.h"
#include "gif/ImageRotator.h"
#include "gif/LoopkitRecorder.h"
#include "gifcapture/GifCapturePanel.h"
#include "ui/DLabel.h"
#include "ui/DSlideButton.h"
#include "ui/DSlider.h"
#include "ui/DToggle.h"

// Records the main camera's picture into a GIF: a named recorder of the GIF engine fills its rolling
// buffer while the user records (pause and resume included); finishing hands the frames to a
// converter that encodes them on worker threads into "<name>_Temp.gif", which gets its final name,
// thumbnail and preview when done. The next recording may start as soon as the previous one's first
// frame is encoded, so several GIFs can be encoding at once. Lives in the GIF hub.
class GifRecorderPanel : public GifCapturePanel {
public:
    engine::Ref<DSlider> m_SliderDuration;
    engine::Ref<DSlider> m_SliderFPS;
    engine::Ref<DToggle> m_ToggleEffect;
    engine::Ref<DSlideButton> m_SliderBtnResolution;
    engine::Ref<DSlideButton> m_SliderBtnOrientation;
    engine::Ref<DSlideButton> m_SliderBtnGifMode;
    engine::Ref<DButton> m_BtnSettings;
    engine::Ref<DButton> m_BtnBack;
    engine::Ref<DButton> m_BtnStartRec;
    engine::Ref<DButton> m_BtnCancelRec;
    engine::Ref<DButton> m_BtnFinishRec;

    // The current recorder and converter; "GIF_" + date-time + "_Temp" from the first recording on.
    std::string _recorderName = "GifRecorder";
    int minDuration = 1;
    // Most frames a GIF may have: 180, or 120 in ping-pong mode (which doubles them).
    int MaxFrame = 180;

    void Setup(std::function<void()> onClose);
    void LoadRecorderSettings();
    void SaveRecorderSettings() override;
    void StartRecording();
    void PauseRecording();
    void ResumeRecording();
    void CancelRecording();
    void FinishRecording();
    void SetGifRecorderSettings();
    void OnSliderFPSChange();
    void OnToggleEffectChange();
    void SetRecButtonText(const std::string& text);

    // The recorder named _recorderName, or Stopped when there is none.
    LoopkitRecorder::RecorderState recorderState() const;
    // 306, 405 or 504 pixels for index 0..2; 0 otherwise.
    int GifSize() const;
    ImageRotator::Rotation GifRotation() const;
    EncodePlayMode GifMode() const;
    // Width : height of the camera object's save ratio.
    engine::Vector2 GifAspectRatio() const;

    static constexpr int kEffectIconSlot = 3;
    static constexpr int kLockedFrameRate = 30;
    static constexpr float kSubButtonsOffsetX = 235;

    // Index tables of the selectors.
    static int SizeOf(int index);
    static ImageRotator::Rotation RotationOf(int index);
    static EncodePlayMode ModeOf(int index);

protected:
    void Start() override;
    DButton* MainButton() const override { return m_BtnStartRec.Get(); }
    DButton* CancelButton() const override { return m_BtnCancelRec.Get(); }
    DButton* FinishButton() const override { return m_BtnFinishRec.Get(); }
    void ClearBusyFlagsAfterFailure() override;

private:
    void _OnFileSaved(const std::string& path);
    void OnMainButtonClick();
    void ApplyFrameLimit();
    int QualitySetting() const;
    // The GIF quality (sample interval) of the quality setting.
    int EncodeQuality() const;

    const std::string& _GetLocaleREC();
    const std::string& _GetLocalePause();
    const std::string& _GetLocaleRecording();
    const std::string& _GetLocalePaused();
    const std::string& _GetLocaleResume();
    const std::string& _GetLocaleCancel();
    const std::string& _GetLocaleSaving();

    std::string _LocaleREC, _LocalePause, _LocaleRecording, _LocalePaused, _LocaleResume, _LocaleCancel, _LocaleSaving;
    bool _hasSetup = false;
};
