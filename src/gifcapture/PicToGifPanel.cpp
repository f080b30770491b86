/*
 * Collects single camera shots and turns them into one GIF. TakePhoto asks for a capture, OnShot
 * puts the result in _qTextures, and FinishTakePhoto hands the queue to a converter whose
 * callbacks keep the thumbnail, release the shots and report the saved file. CurrentPicCount tells
 * whether a series is open: zero makes the next shot start one. The two GifPanel flags, for
 * shooting and for encoding, are separate because a new series may begin while the last one still
 * encodes.
 */
#include "gifcapture/PicToGifPanel.h"

#include <algorithm>
#include <memory>
#include <thread>

#include "camera/CamportWrapper.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "foundation/Common.h"
#include "foundation/Config.h"
#include "foundation/DPlayerPref.h"
#include "foundation/Locale.h"
#include "gif/LoopkitTexturesToGIF.h"
#include "gifcapture/GifCaptureCamera.h"
#include "gifcapture/GifCaptureScreen.h"
#include "gifcapture/GifPanel.h"
#include "gifcapture/GifRecorderPanel.h"
#include "imaging/files/FilePathName.h"
#include "imaging/texture/TextureConverter.h"
#include "media/capture/ScreenshotHelper.h"
#include "ui/AudioPlayer.h"

namespace {

constexpr float kSizeToastTime = 1;
constexpr int kSizeToastWidth = 500;
constexpr const char* kNoShots = "00";

int SelectedIndex(const engine::Ref<DSlideButton>& selector, int fallback) {
    return selector ? selector->selectedIndex : fallback;
}

}  // namespace

// The index picks the upper limit, 400, 600 or 800 pixels, and the screen width may lower it,
// though not below 320. A screen 500 wide gives 400, 500 and 500; an index outside 0 to 2 gives 0.
int PicToGifPanel::WidthOf(int index, int screenWidth) {
    if (index < 0 || index > 2) return 0;
    return std::clamp(screenWidth, 320, 400 + 200 * index);
}

float PicToGifPanel::Interval() const { return m_SliderInterval ? m_SliderInterval->GetValue() : 3; }
int PicToGifPanel::MaxPics() const { return m_SliderMaxPics ? static_cast<int>(m_SliderMaxPics->GetValue()) : 5; }
int PicToGifPanel::GifWidth() const { return WidthOf(SelectedIndex(m_SliderBtnResolution, 1), engine::Screen::width()); }
ImageRotator::Rotation PicToGifPanel::GifRotation() const {
    return GifRecorderPanel::RotationOf(SelectedIndex(m_SliderBtnOrientation, 2));
}
// Returns the save ratio with its two parts swapped, so {3, 4} becomes {4, 3}.
engine::Vector2 PicToGifPanel::GifAspectRatio() const {
    const engine::Vector2 ratio = GifCaptureCamera::SaveRatio();
    return {ratio.y, ratio.x};
}

// The text is looked up on first use and then kept, so later calls return the same wording.
const std::string& PicToGifPanel::_GetLocaleCancel() {
    if (_LocaleCancel.empty()) _LocaleCancel = Locale::d("LABEL_59", "GIF CANCELED");
    return _LocaleCancel;
}
const std::string& PicToGifPanel::_GetLocaleSaving() {
    if (_LocaleSaving.empty()) _LocaleSaving = Locale::d("LABEL_60", "GIF SAVING");
    return _LocaleSaving;
}

// Does nothing when the owner has already called Setup. If Start comes first, a later Setup
// returns early and its onClose is ignored, so a caller with a callback must call Setup before
// Start.
void PicToGifPanel::Start() { Setup({}); }

void PicToGifPanel::Setup(std::function<void()> onClose) {
    if (_hasSetup) return;
    _hasSetup = true;
    m_SlideEase = engine::Ease::InOutSine;
    _recSubButtonsShowOffsetX = kSubButtonsOffsetX;
    m_DisableSubButtonsWhenHidden = false;
    TakePanelPositions();

    engine::Ref<PicToGifPanel> self(this);
    WireButtons(
        m_BtnBack.Get(), m_BtnSettings.Get(), onClose, [self] { if (self) self->TakePhoto(); },
        [self] { if (self) self->CancelTakePhoto(); }, [self] { if (self) self->FinishTakePhoto(); });
    if (m_SliderBtnResolution)
        m_SliderBtnResolution->SetOnSelectComplete([self](int) {
            if (!self) return;
            GifCaptureScreen::Current().ShowBubble(
                Locale::t("LABEL_47") + " : " + std::to_string(self->GifWidth()) + " Pix (W)", kSizeToastTime,
                kSizeToastWidth);
        });
    if (m_ToggleEffect) {
        GifCaptureScreen::Current().SetEffectStateIcon(kEffectIconSlot, m_ToggleEffect->GetComponent<engine::Image>());
        m_ToggleEffect->SetOnValueChangedAction([](DToggle* toggle) {
            GifCaptureScreen::Current().SwitchOnOffEffect(toggle->IsOn(), false);
        });
    }
    LoadRecorderSettings();
    SetTakePhotoButtonText(kNoShots);
}

// The effect toggle follows the camera screen's current state and not a preference, which is why
// SaveRecorderSettings has no line for it.
void PicToGifPanel::LoadRecorderSettings() {
    if (m_SliderInterval) m_SliderInterval->SetValue(DPlayerPref::LumoraGifInterval_Pic2Gif());
    if (m_SliderMaxPics) m_SliderMaxPics->SetValue(static_cast<float>(DPlayerPref::LumoraGifMaxPics_Pic2Gif()));
    if (m_SliderBtnSaveOrigin) m_SliderBtnSaveOrigin->SetSelection(DPlayerPref::LumoraGifSaveOrigin_Pic2Gif());
    if (m_SliderBtnResolution) m_SliderBtnResolution->SetSelection(DPlayerPref::LumoraGifResolution_Pic2Gif());
    if (m_SliderBtnOrientation) m_SliderBtnOrientation->SetSelection(DPlayerPref::LumoraGifOrientation_Pic2Gif());
    if (m_ToggleEffect) m_ToggleEffect->SetToggle(GifCaptureScreen::Current().effectEnabled());
}

// A control that is absent leaves its stored preference as it was.
void PicToGifPanel::SaveRecorderSettings() {
    if (m_SliderInterval) DPlayerPref::LumoraGifInterval_Pic2Gif(m_SliderInterval->GetValue());
    if (m_SliderMaxPics) DPlayerPref::LumoraGifMaxPics_Pic2Gif(MaxPics());
    if (m_SliderBtnSaveOrigin) DPlayerPref::LumoraGifSaveOrigin_Pic2Gif(m_SliderBtnSaveOrigin->selectedIndex);
    if (m_SliderBtnResolution) DPlayerPref::LumoraGifResolution_Pic2Gif(m_SliderBtnResolution->selectedIndex);
    if (m_SliderBtnOrientation) DPlayerPref::LumoraGifOrientation_Pic2Gif(m_SliderBtnOrientation->selectedIndex);
}

void PicToGifPanel::SetTakePhotoButtonText(const std::string& text) {
    if (m_BtnTakePhoto) m_BtnTakePhoto->SetTitle(text);
}

void PicToGifPanel::TakePhoto() {
    // The first shot opens the series: the settings button stays disabled until the series is
    // finished or cancelled, and the GIF is counted here, which CancelTakePhoto takes back.
    if (CurrentPicCount <= 0) {
        if (m_BtnSettings) m_BtnSettings->SetButtonState(DButton::ButtonState::Disabled);
        HideSettingPanel();
        GifPanel::SetP2GifPhotoTaking(true);
        ++_gifCount;
    }
    GifCaptureCamera::TrySwitch(true);
    const int width = GifWidth();
    // Keeps the screen's shape and multiplies before dividing to lose less: width 600 on a 1080 by
    // 1920 screen gives 1066. The lower bound of 1 prevents a division by zero.
    const int height = width * engine::Screen::height() / std::max(1, engine::Screen::width());
    engine::Ref<PicToGifPanel> self(this);
    ScreenshotHelper::iCaptureRenderTextureWithCamera(
        GifCaptureCamera::MainCamera(),
        [self](engine::RenderTexture* shot) {
            if (self) self->OnShot(shot);
            else if (shot) GifPanel::ClearTexture(shot);
        },
        width, height);
}

// Takes over the shot: from here the queue holds it until _FlushMemory or the removal below
// releases it. A null shot leaves the count and the queue unchanged.
void PicToGifPanel::OnShot(engine::RenderTexture* shot) {
    if (!shot) return;
    ++CurrentPicCount;
    GifCaptureCamera::TrySwitch(false);
    _qTextures.emplace_back(shot);
    const int maxPics = MaxPics();
    if (CurrentPicCount == maxPics) {
        AudioPlayer::Play("done");
    } else if (CurrentPicCount > maxPics) {
        // The series keeps its last maxPics shots.
        AudioPlayer::Play("hint2");
        // With a limit of 5, the sixth shot raises the count to 6, the oldest is released and the
        // count returns to 5. Only one is dropped per shot, which is enough as long as the limit
        // doesn't fall during a series.
        --CurrentPicCount;
        GifPanel::ClearTexture(_qTextures.front().Get());
        _qTextures.pop_front();
    } else if (GifCaptureScreen::Current().isShutterSoundOn()) {
        AudioPlayer::Play("shutter3");
    }
    if (CurrentPicCount > 0) ShowSubButtons();
    SetTakePhotoButtonText(std::to_string(CurrentPicCount));
    if (m_SliderProgress)
        m_SliderProgress->SetValue(static_cast<float>(_qTextures.size()) / static_cast<float>(std::max(1, maxPics)) * 100);
    // Without the selector each shot is also saved as a JPG; a selection other than PNG or JPG
    // saves none.
    const int keep = SelectedIndex(m_SliderBtnSaveOrigin, kKeepJpg);
    if (keep == kKeepPng || keep == kKeepJpg) KeepAsPhoto(shot, keep == kKeepJpg);
}

// Saves through a readable copy that belongs to this method and is destroyed here, while the shot
// itself stays in the queue for the GIF.
void PicToGifPanel::KeepAsPhoto(engine::RenderTexture* shot, bool jpg) {
    engine::Ref<engine::Texture2D> copy = Rastel::TextureConverter::RenderTextureToTexture2D(shot);
    if (!copy) return;
    Common::SaveImageToNativeGallery(copy.Get(), CamportWrapper::kPhotoAlbum, jpg);
    engine::Object::Destroy(copy.Get());
}

// Clears the queue after releasing its textures, so a second call on the same queue does nothing.
// FinishTakePhoto relies on this, as both its first-frame and its failure callback may flush one
// series.
void PicToGifPanel::_FlushMemory(std::deque<engine::Ref<engine::RenderTexture>>& shots) {
    for (const engine::Ref<engine::RenderTexture>& shot : shots) GifPanel::ClearTexture(shot.Get());
    shots.clear();
}

void PicToGifPanel::FinishTakePhoto() {
    // The encoding flag goes up before the shooting flag comes down, so at no point between them
    // does the panel look idle.
    GifPanel::IsP2GifEncoding(true);
    GifPanel::SetP2GifPhotoTaking(false);
    if (m_SliderProgress) m_SliderProgress->SetValue(0);
    SetTakePhotoButtonText(kNoShots);
    CurrentPicCount = 0;
    HideSubButtons();
    ShowValueMessage(_GetLocaleSaving());
    if (m_BtnSettings) m_BtnSettings->SetButtonState(DButton::ButtonState::Normal);

    // The series goes to its converter; the next series starts with an empty queue.
    auto series = std::make_shared<std::deque<engine::Ref<engine::RenderTexture>>>(std::move(_qTextures));
    // A moved-from deque is valid but not guaranteed to be empty, so it is cleared explicitly.
    _qTextures.clear();
    // These are further references to the same textures. The converter gets them, while the shared
    // series stays with the callbacks for the release.
    std::vector<engine::Ref<engine::RenderTexture>> frames(series->begin(), series->end());
    const int width = GifWidth();
    const int height = GifCaptureCamera::HeightFor(width);

    const std::string name = FilePathName::Instance().GetGifFileName() + Config::Core::TempFileNameSuffix;
    engine::Ref<LoopkitTexturesToGIF> converter = LoopkitTexturesToGIF::Create(name);
    const int processors = static_cast<int>(std::thread::hardware_concurrency());
    // Uses a little under half the processors and at least 2 threads: 8 processors give 3. The
    // count may be reported as 0 when unknown, which also ends at 2.
    converter->m_MaxNumberOfThreads = std::max(2, processors / 2 - 1);
    converter->m_Rotation = GifRotation();
    converter->SetFileName(name);
    engine::Ref<PicToGifPanel> self(this);
    // Releases the whole series after the first frame, so the converter must have read every shot
    // by then. The release happens even if the panel is gone.
    converter->SetOnSaveFirstFrame([self, name, series](const std::vector<engine::Color32>& colors, int w, int h) {
        if (self) self->KeepThumbnail(name, colors, w, h);
        _FlushMemory(*series);
    });
    converter->OnFileSaveFailed.Add([self, name, series](const std::string&) {
        _FlushMemory(*series);
        if (self) self->UndoFailedSave(name);
    });
    // A higher quality setting gives a smaller sample interval: setting 1 gives 20 and setting 3
    // gives 10.
    const int quality = 25 - 5 * DPlayerPref::LumoraQualitySetting();
    converter->Save(
        std::move(frames), width, height, Interval(), 0, quality,
        [self](int, const std::string& path) {
            if (self) self->_OnFileSaved(path);
        },
        [self](int, float progress) {
            if (self && self->m_SliderProgress) self->m_SliderProgress->SetValue(progress * 100);
        },
        LoopkitTexturesToGIF::ResolutionHandle::ResizeKeepRatio, true, true, true);

    GifCaptureScreen::Current().SwitchOnOffEffect(false, true);
    GifCaptureCamera::SetFocusLock(false);
}

// Drops the open series and brings the count, progress, buttons and flags back to their state
// before the first shot.
void PicToGifPanel::CancelTakePhoto() {
    --_gifCount;
    _FlushMemory(_qTextures);
    CurrentPicCount = 0;
    if (m_SliderProgress) m_SliderProgress->SetValue(0);
    SetTakePhotoButtonText(kNoShots);
    HideSubButtons();
    ShowValueMessage(_GetLocaleCancel());
    if (m_BtnSettings) m_BtnSettings->SetButtonState(DButton::ButtonState::Normal);
    if (m_BtnTakePhoto) m_BtnTakePhoto->SetButtonState(DButton::ButtonState::Normal);
    GifPanel::SetP2GifPhotoTaking(false);
    GifPanel::IsP2GifEncoding(false);
    GifCaptureCamera::SetFocusLock(false);
}

void PicToGifPanel::_OnFileSaved(const std::string& path) {
    FinishSavedFile(path);
    GifPanel::IsP2GifEncoding(false);
    // A new series begun while this one encoded keeps its flag.
    if (CurrentPicCount == 0) GifPanel::SetP2GifPhotoTaking(false);
    // Comes last so that the check sees the flags as this save leaves them.
    GifPanel::Close_IfNotWorkingAndShowing();
}

// Settles the flags as _OnFileSaved does, but doesn't ask the panel to close.
void PicToGifPanel::ClearBusyFlagsAfterFailure() {
    GifPanel::IsP2GifEncoding(false);
    if (CurrentPicCount == 0) GifPanel::SetP2GifPhotoTaking(false);
}

void PicToGifPanel::OnDestroy() {
    // Releases only the shots of an unfinished series; a series already handed over is released by
    // its converter's callbacks.
    _FlushMemory(_qTextures);
    GifCapturePanel::OnDestroy();
}
