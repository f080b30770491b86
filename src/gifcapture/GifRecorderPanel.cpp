/*
 * Runs a camera recording from the first press to the saved GIF. The main button starts, pauses or
 * resumes according to recorderState, and the sliders and selectors supply size, length, rate,
 * rotation and play mode. A file reaches _OnFileSaved either through the callbacks given to
 * Lkp::iStartRecord or, when the user finishes, through a converter that FinishRecording feeds
 * with the captured frames. _recorderName is the key to the current recorder, and the hub's static
 * flags tell the rest of the screen what is going on. What StartRecording locks, CancelRecording
 * and FinishRecording must release.
 */
#include "gifcapture/GifRecorderPanel.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "foundation/Config.h"
#include "foundation/DPlayerPref.h"
#include "foundation/DebugManager.h"
#include "foundation/Locale.h"
#include "gif/Lkp.h"
#include "gif/LoopkitTexturesToGIF.h"
#include "gifcapture/GifCaptureCamera.h"
#include "gifcapture/GifCaptureScreen.h"
#include "gifcapture/GifPanel.h"
#include "imaging/files/FilePathName.h"
#include "ui/AudioPlayer.h"
#include "ui/DDialogManager.h"

namespace {

// Frame budgets that limit the duration slider. At 15 fps, 180 frames allow 12 seconds and the 120
// of ping-pong allow 8.
constexpr int kMaxFrame = 180;
constexpr int kMaxFramePingPong = 120;
// Has to agree with the ping-pong case in ModeOf and with the order of the mode selector.
constexpr int kPingPongIndex = 2;
constexpr float kSelectorToastTime = 1;
constexpr int kModeToastWidth = 600;
constexpr int kSizeToastWidth = 500;
const char* const kModeLabels[] = {"LABEL_142", "LABEL_143", "LABEL_144"};

// A template without the selector gets the fallback, so the getters below work either way.
int SelectedIndex(const engine::Ref<DSlideButton>& selector, int fallback) {
    return selector ? selector->selectedIndex : fallback;
}

// Looks the text up on first use and stores it in the caller's member, so the returned reference
// lives as long as the panel. An empty result is looked up again next time.
const std::string& Cached(std::string& cache, const char* key, const char* fallback) {
    if (cache.empty()) cache = Locale::d(key, fallback);
    return cache;
}

}  // namespace

// Index 0 gives 306, 1 gives 405 and 2 gives 504; anything else gives 0.
int GifRecorderPanel::SizeOf(int index) { return index >= 0 && index <= 2 ? 306 + 99 * index : 0; }

ImageRotator::Rotation GifRecorderPanel::RotationOf(int index) {
    using R = ImageRotator::Rotation;
    switch (index) {
        case 0: return R::Right;
        case 1: return R::Left;
        case 3: return R::HalfCircle;
        // Index 2 lands here and means no rotation; it is also the fallback GifRotation uses when
        // the selector is missing.
        default: return R::None;
    }
}

EncodePlayMode GifRecorderPanel::ModeOf(int index) {
    switch (index) {
        case 1: return EncodePlayMode::Reverse;
        case 2: return EncodePlayMode::PingPong;
        default: return EncodePlayMode::Normal;
    }
}

int GifRecorderPanel::GifSize() const { return SizeOf(SelectedIndex(m_SliderBtnResolution, 1)); }
ImageRotator::Rotation GifRecorderPanel::GifRotation() const { return RotationOf(SelectedIndex(m_SliderBtnOrientation, 2)); }
EncodePlayMode GifRecorderPanel::GifMode() const { return ModeOf(SelectedIndex(m_SliderBtnGifMode, 0)); }

engine::Vector2 GifRecorderPanel::GifAspectRatio() const {
    const engine::Vector2 ratio = GifCaptureCamera::SaveRatio();
    // The sides are swapped: a save ratio of {4, 3} is returned as {3, 4}.
    return {ratio.y, ratio.x};
}

int GifRecorderPanel::QualitySetting() const { return DPlayerPref::LumoraQualitySetting(); }
// Settings 0, 1 and 2 give 25, 20 and 15. The recorder's override and the converter both take
// their value from here, so they agree for as long as the setting is unchanged.
int GifRecorderPanel::EncodeQuality() const { return 25 - 5 * QualitySetting(); }

const std::string& GifRecorderPanel::_GetLocaleREC() { return Cached(_LocaleREC, "LABEL_54", "REC."); }
const std::string& GifRecorderPanel::_GetLocalePause() { return Cached(_LocalePause, "LABEL_55", "PAUSE"); }
const std::string& GifRecorderPanel::_GetLocaleRecording() { return Cached(_LocaleRecording, "LABEL_56", "GIF RECORDING"); }
const std::string& GifRecorderPanel::_GetLocalePaused() { return Cached(_LocalePaused, "LABEL_57", "GIF PAUSED"); }
const std::string& GifRecorderPanel::_GetLocaleResume() { return Cached(_LocaleResume, "LABEL_58", "GIF RESUME"); }
const std::string& GifRecorderPanel::_GetLocaleCancel() { return Cached(_LocaleCancel, "LABEL_59", "GIF CANCELED"); }
const std::string& GifRecorderPanel::_GetLocaleSaving() { return Cached(_LocaleSaving, "LABEL_60", "GIF SAVING"); }

// Does nothing if the hub has already called Setup. The first call wins, so the hub's call, which
// carries the close action, has to come before Start.
void GifRecorderPanel::Start() { Setup({}); }

void GifRecorderPanel::Setup(std::function<void()> onClose) {
    if (_hasSetup) return;
    _hasSetup = true;
    m_SlideEase = engine::Ease::Linear;
    _recSubButtonsShowOffsetX = kSubButtonsOffsetX;
    m_DisableSubButtonsWhenHidden = true;
    TakePanelPositions();

    engine::Ref<GifRecorderPanel> self(this);
    WireButtons(
        m_BtnBack.Get(), m_BtnSettings.Get(), onClose, [self] { if (self) self->OnMainButtonClick(); },
        [self] { if (self) self->CancelRecording(); }, [self] { if (self) self->FinishRecording(); });
    if (m_SliderFPS && m_SliderFPS->m_Slider)
        m_SliderFPS->m_Slider->onValueChanged().AddListener([self](float) {
            if (self) self->OnSliderFPSChange();
        });
    if (m_SliderBtnGifMode)
        m_SliderBtnGifMode->SetOnSelectComplete([self](int index) {
            if (!self) return;
            // A new mode can change the frame budget, so the duration range is refreshed before
            // the message is shown.
            self->ApplyFrameLimit();
            // Clamped to keep the lookup inside the three labels.
            const char* mode = kModeLabels[std::clamp(index, 0, 2)];
            GifCaptureScreen::Current().ShowBubble(Locale::t("LABEL_140") + " : " + Locale::t(mode),
                                                   kSelectorToastTime, kModeToastWidth);
        });
    if (m_SliderBtnResolution)
        m_SliderBtnResolution->SetOnSelectComplete([self](int) {
            if (!self) return;
            GifCaptureScreen::Current().ShowBubble(
                Locale::t("LABEL_47") + " : " + std::to_string(self->GifSize()) + " Pix (W)", kSelectorToastTime,
                kSizeToastWidth);
        });
    if (m_ToggleEffect) {
        GifCaptureScreen::Current().SetEffectStateIcon(kEffectIconSlot, m_ToggleEffect->GetComponent<engine::Image>());
        m_ToggleEffect->SetOnValueChangedAction([self](DToggle*) {
            if (self) self->OnToggleEffectChange();
        });
    }
    LoadRecorderSettings();
    // Loading restores the mode last, after the duration was checked against the old budget, so
    // the limit is applied again. A saved 12 seconds at 15 fps in ping-pong mode ends up as 8.
    ApplyFrameLimit();
    SetRecButtonText(_GetLocaleREC());
}

// Sets the budget for the selected mode and then reuses the FPS handler to recompute the longest
// duration.
void GifRecorderPanel::ApplyFrameLimit() {
    MaxFrame = SelectedIndex(m_SliderBtnGifMode, 0) == kPingPongIndex ? kMaxFramePingPong : kMaxFrame;
    OnSliderFPSChange();
}

void GifRecorderPanel::OnSliderFPSChange() {
    if (!m_SliderDuration || !m_SliderDuration->m_Slider || !m_SliderFPS) return;
    // At least 1, because the frame budget is divided by it.
    const int fps = std::max(1, static_cast<int>(m_SliderFPS->GetValue()));
    // Integer division rounds down: 180 frames at 25 fps allow 7 seconds. The result is never less
    // than minDuration, which keeps the slider's range and the clamp below valid.
    const int longest = std::max(minDuration, MaxFrame / fps);
    engine::Slider* slider = m_SliderDuration->m_Slider.Get();
    slider->minValue(static_cast<float>(minDuration));
    slider->maxValue(static_cast<float>(longest));
    // Pulls the current duration into the new range, so raising the FPS can shorten it.
    m_SliderDuration->SetValue(std::clamp(m_SliderDuration->GetValue(), static_cast<float>(minDuration),
                                          static_cast<float>(longest)));
}

void GifRecorderPanel::OnToggleEffectChange() {
    if (m_ToggleEffect) GifCaptureScreen::Current().SwitchOnOffEffect(m_ToggleEffect->IsOn(), false);
}

void GifRecorderPanel::LoadRecorderSettings() {
    if (m_SliderFPS) m_SliderFPS->SetValue(static_cast<float>(DPlayerPref::LumoraGifFPS_Recorder()));
    // The saved FPS must set the duration range first; otherwise the saved duration would be
    // measured against the range of the previous rate.
    OnSliderFPSChange();
    if (m_SliderDuration) m_SliderDuration->SetValue(static_cast<float>(DPlayerPref::LumoraGifDuration_Recorder()));
    // The duration has just been replaced, so it is clamped once more.
    OnSliderFPSChange();
    if (m_ToggleEffect) m_ToggleEffect->SetToggle(GifCaptureScreen::Current().effectEnabled());
    if (m_SliderBtnResolution) m_SliderBtnResolution->SetSelection(DPlayerPref::LumoraGifResolution_Recorder());
    if (m_SliderBtnOrientation) m_SliderBtnOrientation->SetSelection(DPlayerPref::LumoraGifOrientation_Recorder());
    if (m_SliderBtnGifMode) m_SliderBtnGifMode->SetSelection(DPlayerPref::LumoraGifMode_Recorder());
}

void GifRecorderPanel::SaveRecorderSettings() {
    // The slider value is cut to whole seconds when stored.
    if (m_SliderDuration) DPlayerPref::LumoraGifDuration_Recorder(static_cast<int>(m_SliderDuration->GetValue()));
    if (m_SliderFPS) DPlayerPref::LumoraGifFPS_Recorder(static_cast<int>(m_SliderFPS->GetValue()));
    if (m_SliderBtnResolution) DPlayerPref::LumoraGifResolution_Recorder(m_SliderBtnResolution->selectedIndex);
    if (m_SliderBtnOrientation) DPlayerPref::LumoraGifOrientation_Recorder(m_SliderBtnOrientation->selectedIndex);
    if (m_SliderBtnGifMode) DPlayerPref::LumoraGifMode_Recorder(m_SliderBtnGifMode->selectedIndex);
}

void GifRecorderPanel::SetRecButtonText(const std::string& text) {
    if (m_BtnStartRec) m_BtnStartRec->SetTitle(text);
}

LoopkitRecorder::RecorderState GifRecorderPanel::recorderState() const {
    // Without an Lkp instance there is no recorder, so the state counts as stopped.
    if (!Lkp::HasInstance()) return LoopkitRecorder::RecorderState::Stopped;
    // The name is looked for first, so iGetRecorder is asked only for a recorder that is
    // registered.
    LoopkitRecorder* recorder = Lkp::Instance().m_GifRecorderDict.count(_recorderName)
                                    ? Lkp::iGetRecorder(_recorderName)
                                    : nullptr;
    // A cleared recorder keeps its name but has no component any more: it no longer exists.
    return recorder && recorder->recorderCom ? recorder->State() : LoopkitRecorder::RecorderState::Stopped;
}

void GifRecorderPanel::OnMainButtonClick() {
    switch (recorderState()) {
        case LoopkitRecorder::RecorderState::Stopped: StartRecording(); break;
        case LoopkitRecorder::RecorderState::Paused:
            // A paused recorder resumes only while the hub's recording flag is set; otherwise the
            // press is ignored.
            if (GifPanel::IsGifRecording()) ResumeRecording();
            break;
        // Any state other than stopped or paused is treated as running.
        default: PauseRecording(); break;
    }
}

void GifRecorderPanel::SetGifRecorderSettings() {
    // The automatic aspect is used for ratio option 4, or when the ratio equals the screen's
    // height over width exactly. A ratio of {16, 9} on a 1080 by 1920 screen matches, since both
    // divisions give the same float.
    const engine::Vector2 ratio = GifCaptureCamera::SaveRatio();
    // The camera's fifth ratio entry is the screen's own, appended at start.
    const bool autoAspect = GifCaptureCamera::SaveRatioOption() == 4 ||
                            ratio.x / ratio.y == static_cast<float>(engine::Screen::height()) /
                                                     static_cast<float>(engine::Screen::width());
    const int width = GifSize();
    // Whole seconds only. Without the sliders the recording is 5 seconds at 15 fps.
    const float duration = m_SliderDuration ? std::floor(m_SliderDuration->GetValue()) : 5;
    const int fps = m_SliderFPS ? static_cast<int>(m_SliderFPS->GetValue()) : 15;
    // The same size goes in for both sides; the shape comes from the automatic aspect or from the
    // ratio in the other call.
    if (autoAspect) Lkp::iSetRecordSettings(true, width, width, duration, fps, 0, 25);
    else Lkp::iSetRecordSettings(GifAspectRatio(), width, width, duration, fps, 0, 25);
    Lkp::iSetGifRotation(GifRotation());
}

void GifRecorderPanel::StartRecording() {
    GifCaptureCamera::TrySwitch(true);
    // Held for the whole recording, pauses included, and released by CancelRecording or
    // FinishRecording.
    GifCaptureCamera::SetFocusLock(true);
    // Registers the panel as a dialog with the locked frame rate; cancelling and finishing remove
    // it again.
    DDialogManager::AddDialog(gameObject(), true, kLockedFrameRate);
    GifPanel::SetGifRecording(true);
    SetRecButtonText(_GetLocalePause());
    ShowSubButtons();
    HideSettingPanel();
    ShowValueMessage(_GetLocaleRecording());
    if (m_BtnSettings) m_BtnSettings->SetButtonState(DButton::ButtonState::Disabled);

    // A new name for every recording. Later Lkp calls find the recorder by it, so it must not
    // change while this recording can still be paused, cancelled or finished.
    _recorderName = FilePathName::Instance().GetGifFileName() + Config::Core::TempFileNameSuffix;
    // The settings go in before iStartRecord, so the recording starts with them.
    SetGifRecorderSettings();
    engine::Ref<GifRecorderPanel> self(this);
    const std::string name = _recorderName;
    Lkp::iStartRecord(
        GifCaptureCamera::MainCamera(), name,
        [self](float progress) {
            // Progress is multiplied by 100 to suit the slider, so 0.5 shows as 50.
            if (self && self->m_SliderProgress) self->m_SliderProgress->SetValue(progress * 100);
        },
        [] { AudioPlayer::Play("hint2"); },
        [] {
            // The encoding flag goes up before the recording flag goes down. SetGifRecording
            // recomputes the hub's icon and status bar, and in the other order both could switch
            // off although work goes on.
            GifPanel::IsRecorderEncoding(true);
            GifPanel::SetGifRecording(false);
        },
        [self](int, float progress) {
            if (self && self->m_SliderProgress) self->m_SliderProgress->SetValue(progress * 100);
        },
        [self](int, const std::string& path) {
            if (self) self->_OnFileSaved(path);
        },
        false);
    // The recorder can be looked up under its name only after the start, so these two settings
    // follow it.
    if (LoopkitRecorder* recorder = Lkp::iGetRecorder(name); recorder && recorder->recorderCom) {
        const int quality = QualitySetting();
        // Quality 0 gives level 1, quality 1 gives 2, and anything else gives 4.
        recorder->recorderCom->m_AntiAliasingLevel = quality == 0 ? 1 : quality == 1 ? 2 : 4;
        // The converter's quality: the captures encoded while recording are then the save's.
        recorder->recorderCom->SetOverrideQuality(EncodeQuality());
    }
    // Counted from the start of the recording, which keeps the hub busy and therefore alive when
    // it is closed.
    ++_gifCount;
}

// The hub's recording flag stays set during a pause; OnMainButtonClick needs it to allow the
// resume.
void GifRecorderPanel::PauseRecording() {
    SetRecButtonText(_GetLocaleREC());
    ShowValueMessage(_GetLocalePaused());
    Lkp::iPauseRecord(_recorderName);
    GifCaptureCamera::TrySwitch(false);
}

void GifRecorderPanel::ResumeRecording() {
    SetRecButtonText(_GetLocalePause());
    ShowValueMessage(_GetLocaleResume());
    Lkp::iResumeRecord(_recorderName);
    GifCaptureCamera::TrySwitch(true);
}

void GifRecorderPanel::CancelRecording() {
    // Takes back the count that StartRecording added, since no file will follow.
    --_gifCount;
    if (m_SliderProgress) m_SliderProgress->SetValue(0);
    SetRecButtonText(_GetLocaleREC());
    HideSubButtons();
    ShowValueMessage(_GetLocaleCancel());
    if (m_BtnSettings) m_BtnSettings->SetButtonState(DButton::ButtonState::Normal);
    if (m_BtnStartRec) m_BtnStartRec->SetButtonState(DButton::ButtonState::Normal);
    // The recorder is stopped first and only then cleared.
    Lkp::iStopRecord(_recorderName);
    Lkp::iClearRecorder(_recorderName);
    GifPanel::SetGifRecording(false);
    // Cleared as well, in case the recording had already gone over to encoding.
    GifPanel::IsRecorderEncoding(false);
    GifCaptureCamera::SetFocusLock(false);
    GifCaptureCamera::TrySwitch(false);
    DDialogManager::RemoveDialog(gameObject(), false);
}

void GifRecorderPanel::FinishRecording() {
    SetRecButtonText(_GetLocaleREC());
    HideSubButtons();
    ShowValueMessage(_GetLocaleSaving());
    if (m_BtnSettings) m_BtnSettings->SetButtonState(DButton::ButtonState::Normal);
    // Stays disabled until the first encoded frame arrives, because the recorder is still holding
    // the captured frames until then.
    if (m_BtnStartRec) m_BtnStartRec->SetButtonState(DButton::ButtonState::Disabled);

    // A copy, because a new recording can replace _recorderName while this one is still being
    // encoded; the callbacks below must act on the old name.
    const std::string name = _recorderName;
    Lkp::iStopRecord(name);
    LoopkitRecorder* recorder = Lkp::iGetRecorder(name);
    // The recorder is stopped but not cleared here, because the converter still needs these
    // frames. Without a recorder the list is empty.
    std::vector<engine::Ref<engine::RenderTexture>> frames = recorder ? recorder->Frames() : decltype(frames){};
    const int width = recorder ? recorder->Width() : GifSize();
    // Kept at 1 or more because the frame delay passed to Save is 1 divided by it.
    const int fps = std::max(1, recorder ? recorder->FPS() : 15);
    const int height = GifCaptureCamera::HeightFor(width);

    engine::Ref<LoopkitTexturesToGIF> converter = LoopkitTexturesToGIF::Create(name);
    const int processors = static_cast<int>(std::thread::hardware_concurrency());
    // About half the processors less one, but at least 2: eight give 3, four give 2.
    // hardware_concurrency may return 0 when the count is unknown, and that gives 2 as well.
    converter->m_MaxNumberOfThreads = std::max(2, processors / 2 - 1);
    converter->m_EncodePlayMode = GifMode();
    converter->m_Rotation = GifRotation();
    converter->SetFileName(name);
    engine::Ref<GifRecorderPanel> self(this);
    // The handlers are attached before Save is called, so they are in place when encoding begins.
    converter->SetOnSaveFirstFrame([self, name](const std::vector<engine::Color32>& colors, int w, int h) {
        if (!self) return;
        self->KeepThumbnail(name, colors, w, h);
        // With the first frame delivered the recorder can go, and only then is the start button
        // enabled for another recording.
        Lkp::iClearRecorder(name);
        if (self->m_BtnStartRec) self->m_BtnStartRec->SetButtonState(DButton::ButtonState::Normal);
    });
    converter->OnFileSaveFailed.Add([self, name](const std::string&) {
        if (!self) return;
        // A recorder whose frames never reached the first encoded frame still holds them.
        Lkp::iClearRecorder(name);
        self->UndoFailedSave(name);
    });
    // The rate is passed as seconds per frame, so 15 fps becomes about 0.067. The quality matches
    // the one set on the recorder at the start.
    converter->Save(
        std::move(frames), width, height, 1.0f / static_cast<float>(fps), 0, EncodeQuality(),
        [self](int, const std::string& path) {
            if (self) self->_OnFileSaved(path);
        },
        [self](int, float progress) {
            if (self && self->m_SliderProgress) self->m_SliderProgress->SetValue(progress * 100);
        },
        LoopkitTexturesToGIF::ResolutionHandle::ResizeKeepRatio, true, true, true);

    // Encoding is set before recording is cleared, for the same reason as in the callback in
    // StartRecording: the hub must not look idle in between.
    GifPanel::IsRecorderEncoding(true);
    GifPanel::SetGifRecording(false);
    GifCaptureScreen::Current().SwitchOnOffEffect(false, true);
    GifCaptureCamera::SetFocusLock(false);
    DDialogManager::RemoveDialog(gameObject(), false);
}

void GifRecorderPanel::_OnFileSaved(const std::string& path) {
    FinishSavedFile(path);
    DebugManager::Log("_thumbnailTextureDict count: " + std::to_string(_thumbnailTextureDict.size()));
    GifCaptureCamera::TrySwitch(false);
    // This setter changes only the flag. It comes before SetGifRecording, which redraws the icon
    // from it, and before the closing check, which would otherwise find the hub busy.
    GifPanel::IsRecorderEncoding(false);
    // A recording started after this one was finished is still running: its flag stays.
    if (recorderState() == LoopkitRecorder::RecorderState::Stopped) GifPanel::SetGifRecording(false);
    // Comes last, when the flags are settled: a hub left hidden is destroyed here if nothing else
    // is pending.
    GifPanel::Close_IfNotWorkingAndShowing();
}

// Clears the flags in the same order as _OnFileSaved, and spares the recording flag if a newer
// recording is running, but does not try to close the hub.
void GifRecorderPanel::ClearBusyFlagsAfterFailure() {
    GifPanel::IsRecorderEncoding(false);
    if (recorderState() == LoopkitRecorder::RecorderState::Stopped) GifPanel::SetGifRecording(false);
}
