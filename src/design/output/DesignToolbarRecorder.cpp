// The toolbar's recorder panel and its two outputs: the design canvas recorded into a GIF of the
// gallery folder with its thumbnail, or captured once into a photo of the album.
#include <cmath>
#include <filesystem>

#include "design/toolbar/DesignToolbar.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Shadow.h"
#include "foundation/Common.h"
#include "foundation/DPlayerPref.h"
#include "foundation/Locale.h"
#include "gif/Lkp.h"
#include "gif/LoopkitRecorderComponent.h"
#include "gifcapture/GifSavedFile.h"
#include "imaging/files/FilePathName.h"
#include "imaging/texture/ImageCrop.h"
#include "imaging/texture/ImageResizeAndRotate.h"
#include "media/CommonPathName.h"
#include "media/CommonPermissionHandler.h"
#include "media/capture/ScreenshotHelper.h"
#include "ui/AudioPlayer.h"
#include "ui/DDialog.h"
#include "ui/DTopCanvas.h"
#include "ui/DrovDemoAnimation.h"

namespace {

// Side asked for when the stored thumbnail is made; the panel is given kShownThumbnailSize for the
// same texture.
constexpr int kGifThumbnailSide = 180;
constexpr int kShownThumbnailSize = 100;
constexpr float kSavedBubbleSeconds = 2;
constexpr int kGifLoop = 0;
constexpr int kGifQuality = 25;
constexpr float kFormatCaptionPadding = 2;
// States offered by the resolution button. When the settings list is shorter, the states past its
// end get a width of 0.
constexpr int kSizeStates = 3;

std::string OrientationTitle(int degrees) { return std::to_string(degrees) + "\""; }

}  // namespace

// The cases follow the order in which _SetupRecorderSettingPanel adds the orientation states: 0,
// 90, 180 and 270 degrees. Changing one order means changing the other. An index outside 1 to 3
// gives no rotation.
ImageRotator::Rotation DesignToolbar::RotationOf(int orientationState) {
    using R = ImageRotator::Rotation;
    switch (orientationState) {
        case 1: return R::Left;
        case 2: return R::HalfCircle;
        case 3: return R::Right;
        default: return R::None;
    }
}

ImageRotator::Rotation DesignToolbar::GifRotation() const {
    return RotationOf(m_StateButtonOrientation ? m_StateButtonOrientation->currentStateIndex() : 0);
}

// Removes the suffix that _OnRecordDurationMax added, then drops folder and extension: with
// "_Temp" as the suffix, "out/a_Temp.gif" becomes "a". The search starts over after each removal,
// so repeated suffixes go too. The suffix must not be empty, or the loop would never end.
std::string DesignToolbar::GalleryGifName(const std::string& writtenPath) {
    std::string path = writtenPath;
    for (std::size_t at; (at = path.find(kTempSuffix)) != std::string::npos;) path.erase(at, std::string(kTempSuffix).size());
    return std::filesystem::path(path).stem().string();
}

// Each missing link counts as Stopped: no Lkp instance, no entry under kRecorderName, no recorder,
// or a recorder without its component.
LoopkitRecorder::RecorderState DesignToolbar::recorderState() const {
    if (!Lkp::HasInstance() || !Lkp::Instance().m_GifRecorderDict.count(kRecorderName))
        return LoopkitRecorder::RecorderState::Stopped;
    LoopkitRecorder* recorder = Lkp::iGetRecorder(kRecorderName);
    return recorder && recorder->recorderCom ? recorder->State() : LoopkitRecorder::RecorderState::Stopped;
}

// The recorder component stays on the camera until encoding is over, so its presence is the busy
// test, both for starting another GIF and for switching the camera off.
bool DesignToolbar::HasGifRecorderProcess() const {
    return m_RecorderCamera && m_RecorderCamera->GetComponent<LoopkitRecorderComponent>();
}

bool DesignToolbar::IsRecorderPanelOpen() const { return m_RecroderPanelRT && m_RecroderPanelRT->gameObject()->activeSelf(); }

// A full setup (false) wakes the controls and loads the stored settings. An update (true)
// refreshes captions, thumbnails and progress but keeps the choices now on the controls.
void DesignToolbar::_SetupRecorderSettingPanel(bool updatePrefOnly) {
    if (!m_RecroderPanelRT) return;
    if (!updatePrefOnly) {
        // Each control takes its first state when first enabled: that happens now, before the
        // stored settings are applied, not when the panel first opens.
        m_RecroderPanelRT->gameObject()->SetActive(true);
        for (const auto& panel : m_SettingPanels)
            if (panel) panel->SetActive(true);
        m_RecroderPanelRT->gameObject()->SetActive(false);
        // The lower limit is set before LoadRecorderSettings, so the range is in place when the
        // stored duration arrives.
        if (m_SliderDuration && m_SliderDuration->m_Slider) m_SliderDuration->m_Slider->minValue(1);
        for (const auto& panel : m_SettingPanels)
            if (panel) panel->SetActive(false);
        LoadRecorderSettings();
    }
    if (m_GifRecorderSliderProgress) m_GifRecorderSliderProgress->SetValue(0);
    if (m_LastImageThumbnail) m_LastImageThumbnail->LoadLastThumbnail(false);
    if (m_LastGifThumbnail) m_LastGifThumbnail->LoadLastGifThumbail(false);
    if (m_TextDuration) m_TextDuration->text(Locale::t("LABEL_49"));
    if (m_TextFPS) m_TextFPS->text(Locale::t("LABEL_50"));
    if (m_StateButtonOrientation) {
        // Rebuilding the captions empties the state list, so the chosen index is kept aside and
        // set again once the new states exist.
        const int current = m_StateButtonOrientation->currentStateIndex();
        m_StateButtonOrientation->m_ButtonStates.clear();
        for (int state = 0; state < 4; ++state)
            m_StateButtonOrientation->AddState(OrientationTitle(90 * state), m_IconOrientationTex.Get(),
                                               {0, 0, 90.0f * static_cast<float>(state)});
        m_StateButtonOrientation->SetState(current);
    }
    if (m_StateButtonResolution) {
        const int current = m_StateButtonResolution->currentStateIndex();
        m_StateButtonResolution->m_ButtonStates.clear();
        for (int i = 0; i < kSizeStates; ++i) {
            // An index past the end of the list, or no settings at all, shows 0 instead of reading
            // out of range.
            const int x = m_RecorderSettingManager && i < static_cast<int>(m_RecorderSettingManager->SaveResolution_GifRecorder.size())
                              ? static_cast<int>(m_RecorderSettingManager->SaveResolution_GifRecorder[i].x)
                              : 0;
            m_StateButtonResolution->AddState(Locale::t("LABEL_47") + " " + std::to_string(x) + "Px", nullptr);
        }
        m_StateButtonResolution->SetState(current);
    }
    _SetFormatCaption();
}

// Any non-zero preference reads as JPG and zero as PNG. _OnPhotoCaptured passes the same test to
// the gallery save, so the two must change together.
void DesignToolbar::_SetFormatCaption() {
    if (!m_LabelStaticPicFormat) return;
    m_LabelStaticPicFormat->SetText(Locale::t("LABEL_108") + (DPlayerPref::LumoraSaveImageFormat() != 0 ? " : JPG" : " : PNG"));
    // Comes after SetText, so that the width is updated for the new caption.
    m_LabelStaticPicFormat->UpdateRectSizeDeltaW(kFormatCaptionPadding);
}

void DesignToolbar::LoadRecorderSettings() {
    if (!m_RecroderPanelRT) return;
    if (m_SliderDuration) m_SliderDuration->SetValue(static_cast<float>(DPlayerPref::LumoraGifDuration_Recorder()));
    if (m_SliderFPS) m_SliderFPS->SetValue(static_cast<float>(DPlayerPref::LumoraGifFPS_Recorder()));
    if (m_StateButtonResolution) m_StateButtonResolution->SetState(DPlayerPref::LumoraGifResolution_Recorder());
    if (m_StateButtonOrientation) m_StateButtonOrientation->SetState(DPlayerPref::TavroGifOrientation_Recorder());
}

// Writes the four preferences that LoadRecorderSettings reads. Slider values are cut to whole
// numbers, so 4.9 is stored as 4. A missing control leaves its preference untouched.
void DesignToolbar::SaveRecorderSettings() {
    if (!m_RecroderPanelRT) return;
    if (m_SliderDuration) DPlayerPref::LumoraGifDuration_Recorder(static_cast<int>(m_SliderDuration->GetValue()));
    if (m_SliderFPS) DPlayerPref::LumoraGifFPS_Recorder(static_cast<int>(m_SliderFPS->GetValue()));
    if (m_StateButtonResolution)
        DPlayerPref::LumoraGifResolution_Recorder(m_StateButtonResolution->currentStateIndex());
    if (m_StateButtonOrientation)
        DPlayerPref::TavroGifOrientation_Recorder(m_StateButtonOrientation->currentStateIndex());
}

// Hides every panel before showing the chosen one, so at most one of them is open. The index is
// stored even when it has no panel, because OnStartCaptureButtonClick decides by it: 0 records a
// GIF, 1 takes a photo.
void DesignToolbar::OnRecorderOptionSelect(DSlideButton* sBtn) {
    if (!sBtn) return;
    for (const auto& panel : m_SettingPanels)
        if (panel) panel->SetActive(false);
    const int index = sBtn->selectedIndex;
    if (index >= 0 && index < static_cast<int>(m_SettingPanels.size()) && m_SettingPanels[index])
        m_SettingPanels[index]->SetActive(true);
    recorderSelectedIndex = index;
}

// Toggles the panel. onComplete runs once the animation has ended, provided the toolbar still
// exists; without a panel it is not called at all.
void DesignToolbar::ShowOrHideRecorderPanel(Callback onComplete) {
    if (!m_RecroderPanelRT) return;
    // Decided once and captured by finish, because the active state it is read from changes on the
    // way.
    const bool open = !IsRecorderPanelOpen();
    engine::Ref<DesignToolbar> self(this);
    engine::Ref<engine::RectTransform> panel = m_RecroderPanelRT;
    auto finish = [self, panel, open, onComplete] {
        if (!self) return;
        if (panel) panel->gameObject()->SetActive(open);
        if (onComplete) onComplete();
    };
    if (open) {
        // Opening activates the panel before it grows from 0 to 1, so the growth can be seen.
        // Closing leaves it active until finish runs after the shrinking.
        m_RecroderPanelRT->gameObject()->SetActive(true);
        UpdateUIForCurrentSaveResolution();
        _AnimateScale(m_RecroderPanelRT.Get(), 0, 1, finish);
    } else {
        _AnimateScale(m_RecroderPanelRT.Get(), 1, 0, finish);
    }
    _PlacePanelsAndOpen(nullptr);
}

// Both parts of the ratio are cut to whole numbers, so (4, 3) reads "4:3" and 1.5 would show as 1.
void DesignToolbar::UpdateUIForCurrentSaveResolution() {
    RecorderSettingManager* settings = RecorderSettingManager::Instance();
    if (!settings || !m_ButtonCaptureRatio) return;
    const engine::Vector2 ratio = settings->CurrentSaveResolutionRatio();
    m_ButtonCaptureRatio->SetTitle(std::to_string(static_cast<int>(ratio.x)) + ":" +
                                   std::to_string(static_cast<int>(ratio.y)));
}

// Builds a list on the top canvas with one row for each ratio and a row to go back. Choosing a
// ratio stores its index, updates the capture button and closes the list.
void DesignToolbar::ShowSaveResolutionOptions() {
    RecorderSettingManager* settings = RecorderSettingManager::Instance();
    DTopCanvas* top = DTopCanvas::Instance();
    if (!settings || !top) return;
    DImageItemScrollView* view = DImageItemScrollView::Create(top->transform());
    if (!view) return;
    _SaveResolutionScrollView = view;
    view->Setup(DImageItemScrollView::ScrollDirectionType::Vertical, 1);
    view->m_EnablePopup = false;
    view->SetScrollable(true);
    if (view->m_Background) view->m_Background->color({1, 1, 1, 0.3f});
    engine::RectOffset padding;
    padding.left = 10;
    padding.right = 10;
    padding.top = 250;
    padding.bottom = 10;
    // The cell takes the canvas width less the left and right padding of 10 each: a canvas 400
    // wide gives cells of 380.
    view->SetGridLayout(padding, {top->SizeDeltaX() - 20, 100}, {10, 10});
    view->SetScrollViewSpaceSize({0, 0});
    view->SetScrollViewPosition({0, 0});
    // The row callbacks run later, when the toolbar or the list may be gone, so they hold
    // references that are tested at that time.
    engine::Ref<DesignToolbar> self(this);
    engine::Ref<DImageItemScrollView> viewRef(view);
    for (std::size_t i = 0; i < settings->SaveResolutionRatios.size(); ++i) {
        const engine::Vector2 ratio = settings->SaveResolutionRatios[i];
        const int index = static_cast<int>(i);
        DImageItemScrollView::Item* item = view->AddItem([self, viewRef, index](DImageItemScrollView::Item*) {
            if (RecorderSettingManager* s = RecorderSettingManager::Instance()) s->CurrentSaveRatioOption(index);
            // Follows the storing of the option, since the caption is read from the current ratio.
            if (self) self->UpdateUIForCurrentSaveResolution();
            if (viewRef) viewRef->Close();
        });
        if (!item) continue;
        if (item->m_Background) item->m_Background->color({0.05f, 0.05f, 0.05f, 0.9f});
        item->m_CustomIndex = index;
        item->SetTitle(std::to_string(static_cast<int>(ratio.x)) + " : " + std::to_string(static_cast<int>(ratio.y)));
        // The label goes by value, not position, so it follows DefaultScreenRatio wherever that
        // stands in the list.
        if (ratio == settings->DefaultScreenRatio) item->SetMessage("Default", 0);
    }
    if (DImageItemScrollView::Item* back = view->AddCloseItem(Locale::t("LABEL_Back"))) {
        if (back->m_Background) back->m_Background->color({0, 0, 0, 0});
        back->m_OnHoverSize = 2;
        if (back->m_Title) back->m_Title->gameObject()->AddComponent<engine::Shadow>()->effectDistance({2, -2});
    }
}

// Writes only 0 or 1; a stored value of 2 counts as JPG and so turns to 0.
void DesignToolbar::ChangeStaticPicFormat() {
    DPlayerPref::LumoraSaveImageFormat(DPlayerPref::LumoraSaveImageFormat() != 0 ? 0 : 1);
    _SetFormatCaption();
}

void DesignToolbar::OnStartCaptureButtonClick() {
    if (recorderSelectedIndex == 0) {
        // A recorder still encoding an earlier GIF brings up the dialog instead of a second
        // recording. The photo branch has no such check.
        if (!HasGifRecorderProcess()) return RecordGIF();
        DDialog* dialog = DDialog::Create(DTopCanvas::Instance() ? DTopCanvas::Instance()->transform() : nullptr);
        if (!dialog) return;
        dialog->Setup("", Locale::t("LABEL_19"), engine::TextAnchor::UpperCenter);
        dialog->AddButton(Locale::t("LABEL_Ok"));
        dialog->Show();
    } else if (recorderSelectedIndex == 1) {
        CaptureImage();
    }
}

// Gathers the recording settings from the controls, with a fallback for each missing one, hands
// them to the recorder and then stores them, so the next full setup begins with the values last
// used.
void DesignToolbar::SetGifRecorderSettings() {
    const int state = m_StateButtonResolution ? m_StateButtonResolution->currentStateIndex() : 0;
    const auto& sizes = m_RecorderSettingManager ? m_RecorderSettingManager->SaveResolution_GifRecorder
                                                 : std::vector<engine::Vector2>{};
    const int s = state >= 0 && state < static_cast<int>(sizes.size()) ? static_cast<int>(sizes[state].x) : 0;
    const engine::Vector2 ratio =
        m_RecorderSettingManager ? m_RecorderSettingManager->CurrentSaveResolutionRatio() : engine::Vector2{1, 1};
    // Truncated like the value that SaveRecorderSettings stores: a slider at 4.7 records with a
    // duration of 4. Without sliders the duration is 5 and the rate 15.
    const float duration = m_SliderDuration ? std::trunc(m_SliderDuration->GetValue()) : 5;
    const int fps = m_SliderFPS ? static_cast<int>(m_SliderFPS->GetValue()) : 15;
    // The ratio goes in with its parts swapped, as in the crop of _OnPhotoCaptured: (3, 4) in the
    // settings becomes (4, 3) here. The size s is given twice, for both dimensions.
    Lkp::iSetRecordSettings(engine::Vector2{ratio.y, ratio.x}, s, s, duration, fps, kGifLoop, kGifQuality);
    Lkp::iSetGifRotation(GifRotation());
    SaveRecorderSettings();
}

// Switches camera and canvas together. Each call with true needs a later one with false, or the
// canvas stays lifted out of its parent. On the way back the overlay mode is set before the canvas
// returns to its place.
void DesignToolbar::_SetRecorderCamera(bool cameraMode) {
    // The camera runs only while it makes an output, so that it never paints over the screen; a
    // recorder on it still encoding needs it a little longer (_StopRecorderCameraWhenIdle).
    if (m_RecorderCamera && (cameraMode || !HasGifRecorderProcess())) m_RecorderCamera->gameObject()->SetActive(cameraMode);
    if (!m_Canvas_RecorderTarget) return;
    // A nested canvas follows the mode of the canvas around it; only a root is drawn by its camera.
    if (cameraMode) _designCanvasLift.Lift(m_Canvas_RecorderTarget.Get());
    m_Canvas_RecorderTarget->renderMode(cameraMode ? engine::RenderMode::ScreenSpaceCamera
                                                   : engine::RenderMode::ScreenSpaceOverlay);
    if (cameraMode) m_Canvas_RecorderTarget->worldCamera(m_RecorderCamera.Get());
    else _designCanvasLift.Return();
}

void DesignToolbar::_StopRecorderCameraWhenIdle() {
    // The recorder leaves the camera once the saved answers have run, a frame later.
    engine::Ref<DesignToolbar> self(this);
    DrovDemoAnimation::WaitFrames(1, [self] {
        // Tested after the wait, because a new recording or capture may have begun meanwhile. A
        // canvas that has left overlay mode shows this, and the camera must then stay on.
        if (self && self->m_RecorderCamera && !self->HasGifRecorderProcess() &&
            self->m_Canvas_RecorderTarget->renderMode() == engine::RenderMode::ScreenSpaceOverlay)
            self->m_RecorderCamera->gameObject()->SetActive(false);
    });
}

void DesignToolbar::_SetDesignBarButtons(DButton::ButtonState state) {
    for (const auto& button : m_DesignBarButtons)
        if (button) button->SetButtonState(state);
}

// Settings are read first, then the panel is closed, the camera set up and the gizmo put away, so
// that recording starts on a finished scene. From there callbacks take over: _OnRecordDurationMax
// ends the recording, and later _OnGifSaved or _OnGifSaveFailed reports the file.
void DesignToolbar::RecordGIF() {
    SetGifRecorderSettings();
    // This is a toggle, so the panel has to be open here; with the panel closed the call would
    // open it.
    ShowOrHideRecorderPanel();
    _SetDesignBarButtons(DButton::ButtonState::Disabled);
    _SetRecorderCamera(true);
    if (DFreeTransformHandler* gizmo = DFreeTransformHandler::Get(m_FreeTransformHandlerName)) {
        gizmo->FinishEditing(false);
        // Given back as it was when the recording ends: a gizmo the screen had switched off stays off.
        _gizmoWasEnabled = gizmo->m_Enable;
        gizmo->m_Enable = false;
    }
    engine::Ref<DesignToolbar> self(this);
    // Scales by 100, so 0.25 sets the slider to 25. Recording and file saving share it, so the bar
    // shows first the one and then the other.
    auto progress = [self](float value) {
        if (self && self->m_GifRecorderSliderProgress) self->m_GifRecorderSliderProgress->SetValue(100 * value);
    };
    Lkp::iStartRecord(
        m_RecorderCamera.Get(), std::string(kRecorderName), Lkp::OnProgress(progress),
        std::function<void()>([self] {
            if (self) self->_OnRecordDurationMax();
        }),
        std::function<void()>{}, Lkp::OnFileSaveProgress([progress](int, float value) { progress(value); }),
        Lkp::OnFileSaved([self](int, const std::string& path) {
            if (self) self->_OnGifSaved(path);
        }),
        true, Lkp::OnFileSaveFailed([self](const std::string& path) {
            if (self) self->_OnGifSaveFailed(path);
        }));
}

// Ends the recording while the encoding goes on. The bar buttons return to normal before the file
// is saved, which is why OnStartCaptureButtonClick has to test for a recorder still at work.
void DesignToolbar::_OnRecordDurationMax() {
    AudioPlayer::Play("hint2");
    // The suffix keeps an unfinished file apart from the gallery's GIFs until _OnGifSaved moves it
    // to its final name.
    Lkp::iStopAndSaveRecord(kRecorderName, FilePathName::Instance().GetGifFileName() + kTempSuffix);
    // The canvas goes back to overlay at once, but the camera stays on while the recorder is
    // attached to it; _StopRecorderCameraWhenIdle deals with it after saving.
    _SetRecorderCamera(false);
    if (DFreeTransformHandler* gizmo = DFreeTransformHandler::Get(m_FreeTransformHandlerName))
        gizmo->m_Enable = _gizmoWasEnabled;
    _SetDesignBarButtons(DButton::ButtonState::Normal);
}

// Moves the file into the gallery first, then makes a thumbnail from the recorder's first frame.
// The thumbnail is optional: when a step of it fails, the GIF is still reported as saved.
void DesignToolbar::_OnGifSaved(const std::string& path) {
    const std::string name = GalleryGifName(path);
    const std::filesystem::path folder = Common::CommonPathName::Instance().GifGalleryDirectory;
    std::error_code error;
    // This overload reports failure through error instead of throwing; the result of the move
    // below decides how to go on.
    std::filesystem::create_directories(folder, error);
    const std::string finalPath = (folder / (name + ".gif")).string();
    if (m_GifRecorderSliderProgress) m_GifRecorderSliderProgress->SetValue(0);
    _StopRecorderCameraWhenIdle();
    // A GIF that cannot reach the gallery stays where it was written, under its "_Temp" name.
    if (!GifSavedFile::MoveToFinalName(path, finalPath)) return _OnGifSaveFailed(path);

    LoopkitRecorder* recorder = Lkp::HasInstance() ? Lkp::iGetRecorder(kRecorderName) : nullptr;
    std::vector<engine::Ref<engine::RenderTexture>> frames = recorder ? recorder->Frames() : decltype(frames){};
    if (recorder && !frames.empty() && frames.front()) {
        engine::Ref<engine::Texture2D> crop = Rastel::ImageCrop::CropRenderTextureToTexture2D(
            frames.front().Get(),
            {static_cast<float>(recorder->Width()), static_cast<float>(recorder->Height())});
        if (crop) {
            // The thumbnail is made from a recorded frame and not from the finished GIF, so the
            // recorder's rotation is applied here.
            engine::Ref<engine::Texture2D> thumbnail = Rastel::ImageResizeAndRotate::ResizeAndRotate_GraphicsBlit(
                crop.Get(), kGifThumbnailSide, recorder->Rotation());
            // The crop is only an intermediate step and is destroyed whether or not the resize
            // gave a thumbnail.
            engine::Object::DestroyImmediate(crop.Get());
            if (thumbnail) {
                GifSavedFile::WriteThumbnail(finalPath, *thumbnail);
                // The panel's thumbnail goes on using the texture. Without that control nothing
                // here needs it after the file is written, so it is destroyed.
                if (m_LastGifThumbnail) m_LastGifThumbnail->SetGifThumbnail(thumbnail.Get(), kShownThumbnailSize, false);
                else engine::Object::DestroyImmediate(thumbnail.Get());
            }
        }
    }
    _ShowBubble(Locale::t("LABEL_43") + "\n\n" + name + ".gif", kSavedBubbleSeconds);
}

// Called when the recorder cannot write the file and when _OnGifSaved cannot move it. In the
// second case the progress reset and the camera check run twice, with the same result. The bubble
// names the file without its folder.
void DesignToolbar::_OnGifSaveFailed(const std::string& path) {
    if (m_GifRecorderSliderProgress) m_GifRecorderSliderProgress->SetValue(0);
    _StopRecorderCameraWhenIdle();
    _ShowBubble(Locale::t("LABEL_71") + "\n\n" + std::filesystem::path(path).filename().string(), kSavedBubbleSeconds);
}

// Asks for storage permission and does the rest in the answer: camera mode on, gizmo editing
// finished, then the capture, whose callback leads to _OnPhotoCaptured.
void DesignToolbar::CaptureImage() {
    CommonPermissionHandler* permissions = CommonPermissionHandler::Instance();
    if (!permissions) return;
    engine::Ref<DesignToolbar> self(this);
    permissions->RequestExternalSDPermission(
        true,
        [self](Medialoom::Permission answer) {
            // Nothing has been switched before this test, so a refusal leaves nothing to undo.
            if (!self || answer != Medialoom::Permission::Granted) return;
            self->_SetRecorderCamera(true);
            // Only the editing is finished; unlike in RecordGIF, m_Enable keeps its value, so
            // there is nothing to give back later.
            if (DFreeTransformHandler* gizmo = DFreeTransformHandler::Get(self->m_FreeTransformHandlerName))
                gizmo->FinishEditing(false);
            ScreenshotHelper::iCaptureWithCamera(
                self->m_RecorderCamera.Get(),
                ScreenshotHelper::TextureCallback([self](engine::Texture2D* texture) {
                    if (self) self->_OnPhotoCaptured(texture);
                    // Comes after _OnPhotoCaptured, which still crops from the captured texture,
                    // and runs even when the toolbar has gone.
                    ScreenshotHelper::iClear(true, true);
                }),
                0, 0);
        },
        true);
}

void DesignToolbar::_OnPhotoCaptured(engine::Texture2D* texture) {
    // Done ahead of the exits below, so that a failed capture or crop does not leave the canvas
    // lifted out.
    _SetRecorderCamera(false);
    RecorderSettingManager* settings = RecorderSettingManager::Instance();
    const engine::Vector2 ratio = settings ? settings->CurrentSaveResolutionRatio() : engine::Vector2{0, 0};
    engine::Ref<engine::Texture2D> photo = texture ? Rastel::ImageCrop::CropTexture2D(texture, {ratio.y, ratio.x})
                                                   : engine::Ref<engine::Texture2D>{};
    if (!photo) return;
    const std::string saved = Common::SaveImageToNativeGallery(
        photo.Get(), Common::CommonPathName::Instance().NativePhotoFolderName, DPlayerPref::LumoraSaveImageFormat() != 0);
    // Comes after the save, which needs the pixels. The control keeps using the photo; without one
    // it is destroyed here.
    if (m_LastImageThumbnail) m_LastImageThumbnail->SetThumbnail(photo.Get(), kShownThumbnailSize, true, false);
    else engine::Object::DestroyImmediate(photo.Get());
    // A photo that reached no album is not reported as saved.
    if (saved.empty()) return _ShowBubble(Locale::t("LABEL_71"), kSavedBubbleSeconds);
    _ShowBubble(Locale::t("LABEL_43") + "\n\n" + std::filesystem::path(saved).filename().string(), kSavedBubbleSeconds);
}
