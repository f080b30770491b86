// The camera screen's photo road: shutter, self-timer list and countdown, capture, preview and
// its edit mode, the debounced save, and the last-saved-photo thumbnail on the gallery button.
#include <string>

#include "app/camera/AppManager_ColorPicker.h"
#include "app/camera/CameraScreenStyle.h"
#include "app/themes/LenscoreUIThemes.h"
#include "camera/LenscoreCanvasCameraSwitch.h"
#include "camera/LenscoreManager.h"
#include "design/SimpleImageEdit.h"
#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "foundation/Common.h"
#include "foundation/Config.h"
#include "foundation/Locale.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "foundation/UM_Wrapper.h"
#include "media/CommonPathName.h"
#include "media/CommonPermissionHandler.h"
#include "ui/AudioPlayer.h"
#include "ui/DBubbleMessage.h"
#include "ui/DDialog.h"
#include "ui/DDialogManager.h"
#include "ui/DUIOrientation.h"
#include "ui/DrovDemoAnimation.h"
#include "ui/DrovDemoControl.h"
#include "ui/Tween.h"

using ResourcesManager::PrefabLoader;
namespace S = CameraScreenStyle;


// Runs from the shutter press to the capture: a press during a countdown cancels it, otherwise the
// storage permission is asked for and the photo is taken at once or after the self-timer.
void AppManager_ColorPicker::TakePhoto() {
    // A capture in flight and the preview of a photo are left alone: the shutter only takes photos
    // from the live image.
    if (_isTakePhotoFinal || _isSwitchingCamera || takePhotoFinal || IsPhotoPreview()) return;
    if (_isCountingDown) {
        CancelCountDown();
        return;
    }
    CommonPermissionHandler* permissions = CommonPermissionHandler::Instance();
    if (!permissions) {
        engine::Debug::LogWarning("[AppManager_ColorPicker] No permission handler on the screen; no photo");
        return;
    }
    engine::Ref<AppManager_ColorPicker> self(this);
    permissions->RequestExternalSDPermission(
        true,
        [self](Medialoom::Permission answer) {
            if (!self || answer != Medialoom::Permission::Granted) return;
            // A second request answered meanwhile already started the road.
            if (self->_isTakePhoto || self->takePhotoFinal) return;
            // Set only once permission is granted, so a refusal leaves nothing to undo. The wait
            // for dialogs reads it to learn whether the photo is still wanted.
            self->_isTakePhoto = true;
            if (self->_timerCountDown <= 0) self->_TakePhoto();
            else self->StartCountDownAfterDialogs();
        },
        true);
}

// Clearing _timerTweenGO matters as much as destroying the object: the countdown's callbacks
// compare it with their own holder and return when it differs, so a late one takes no photo.
void AppManager_ColorPicker::CancelCountDown() {
    _isTakePhoto = false;
    if (_timerTweenGO) engine::Object::Destroy(_timerTweenGO.Get());
    _timerTweenGO = nullptr;
    _ResetCountDown();
}

void AppManager_ColorPicker::StartCountDownAfterDialogs() {
    // An open dialog cancels a countdown, so the permission's tips dialog must be gone first.
    if (!DDialogManager::HasDialogGO()) {
        StartCountDown(_timerCountDown);
        return;
    }
    engine::Ref<AppManager_ColorPicker> self(this);
    // The callback needs the handle that WaitFrames has yet to return, so both share a pointer
    // that is filled by the assignment. The callback tests the handle before using it.
    auto wait = std::make_shared<DrovDemoAnimation::Control>();
    *wait = DrovDemoAnimation::WaitFrames(
        1,
        [self, wait] {
            // Ends the polling when the screen has gone or the photo was cancelled while the
            // dialog was still open.
            if (!self || !self->_isTakePhoto) {
                if (*wait) (*wait)->m_State = DrovDemoControl::State::Kill;
                return;
            }
            if (DDialogManager::HasDialogGO()) return;
            // The loop is stopped before the countdown starts, or the next frame would start
            // another.
            if (*wait) (*wait)->m_State = DrovDemoControl::State::Kill;
            self->StartCountDown(self->_timerCountDown);
        },
        DrovDemoAnimation::LoopType::Loop);
}

// Expects a delay above 0, in seconds. It shows the digits, ends on "0", takes the photo and then
// restores the controls through _ResetCountDown.
void AppManager_ColorPicker::StartCountDown(int delay) {
    if (image_SwitchCamera) {
        // While the countdown runs this image takes touches and is grey like its caption;
        // _ResetCountDown undoes both.
        image_SwitchCamera->raycastTarget(true);
        image_SwitchCamera->color(S::kUnavailableGrey);
    }
    if (text_SwitchCamera) text_SwitchCamera->color(S::kUnavailableGrey);
    _isCountingDown = true;
    if (text_TimerValue) {
        text_TimerValue->text(std::to_string(delay));
        text_TimerValue->gameObject()->SetActive(true);
    }
    // The countdown's tween gets an object of its own, so that destroying the object ends the
    // countdown without touching other tweens of the screen.
    auto holder = engine::New<engine::GameObject>("[TakePhotoTimerTweenGO]");
    _timerTweenGO = holder.Get();
    engine::Ref<AppManager_ColorPicker> self(this);
    engine::Ref<engine::GameObject> countdown = holder.Get();
    // Half a second is taken off so the first digit is brief. With a delay of 3, v falls from 2.5
    // to 0 in 2.5 seconds: "3" shows while v is at least 2, "2" down to 1, and "1" below that.
    const float span = static_cast<float>(delay) - 0.5f;
    Tween::ValueTo(
        holder.Get(), span, 0.0f, span,
        [self, countdown](float v) {
            // A callback that belongs to a cancelled or replaced countdown has a different holder
            // and stops here.
            if (!self || !countdown || self->_timerTweenGO != countdown) return;
            if (DDialogManager::HasDialogGO()) {
                self->CancelCountDown();
                return;
            }
            const std::string digit = std::to_string(static_cast<int>(v) + 1);
            // The text is compared first so that the sound plays once per change of digit and not
            // on every step. The opening digit is already on show, so it makes no sound.
            if (self->text_TimerValue && self->text_TimerValue->text() != digit) {
                AudioPlayer::Play("hint2");
                self->text_TimerValue->text(digit);
            }
        },
        [self, countdown] {
            if (!self || !countdown || self->_timerTweenGO != countdown) return;
            self->_isTakePhotoFinal = true;
            if (self->text_TimerValue) self->text_TimerValue->text("0");
            AudioPlayer::Play("done");
            // This tween runs on the screen's object because the holder is destroyed in its
            // completion. It carries no step callback and serves purely as a delay with "0" on
            // show.
            Tween::ValueTo(self->gameObject(), 0.0f, 1.0f, S::kFinalSecond, {}, [self, countdown] {
                if (!self) return;
                // A dialog opened during the last stretch still prevents the photo. Clearing the
                // flag lets the next press start again.
                if (DDialogManager::HasDialogGO()) self->_isTakePhoto = false;
                else self->_TakePhoto();
                if (countdown) engine::Object::Destroy(countdown.Get());
                self->_timerTweenGO = nullptr;
                // The controls come back one more kFinalSecond after the capture began, and until
                // then the shutter ignores presses.
                Tween::ValueTo(self->gameObject(), 0.0f, 1.0f, S::kFinalSecond, {}, [self] {
                    if (self) self->_ResetCountDown();
                });
            });
        });
}

// Leaves _isTakePhoto alone, because after a normal countdown the photo is still being captured or
// previewed. CancelCountDown clears that flag itself.
void AppManager_ColorPicker::_ResetCountDown() {
    _isCountingDown = false;
    _isTakePhotoFinal = false;
    if (text_TimerValue) text_TimerValue->gameObject()->SetActive(false);
    if (image_SwitchCamera) {
        image_SwitchCamera->raycastTarget(false);
        image_SwitchCamera->color(ThemeMainColor());
    }
    if (text_SwitchCamera) text_SwitchCamera->color(ThemeTextColor());
}

// Starts the capture for both the immediate and the timed photo. Without a camera object it
// releases _isTakePhoto, so the shutter can be used again.
void AppManager_ColorPicker::_TakePhoto() {
    if (takePhotoFinal) return;
    CamportWrapper* wrapper = camportWrapper();
    if (!wrapper) {
        _isTakePhoto = false;
        return;
    }
    // Raised before the capture is requested, since OnPhotoCaptured lowers it. In between it
    // blocks a second capture.
    takePhotoFinal = true;
    PauseBackgroundGif();
    LenscoreCanvasCameraSwitch::TrySwitchInstance(true);
    engine::Ref<AppManager_ColorPicker> self(this);
    wrapper->CapturePhoto(isShutterSoundOn_, [self](bool hasCapturedPhoto) {
        if (self) self->OnPhotoCaptured(hasCapturedPhoto);
    });
    if (m_EditBarBlock) m_EditBarBlock->SetActive(false);
}

// After a successful capture _isTakePhoto stays set and the background GIF stays paused; both are
// released when _SetPreviewMode leaves the preview. After a failure they are released right here.
void AppManager_ColorPicker::OnPhotoCaptured(bool hasCapturedPhoto) {
    takePhotoFinal = false;
    // Without a photo there is nothing to preview: the screen goes back to the live image.
    if (!hasCapturedPhoto) {
        _isTakePhoto = false;
        LenscoreCanvasCameraSwitch::TrySwitchInstance(false);
        ResumeBackgroundGif();
        return;
    }
    // The argument means hide: true puts the main controls away and shows the edit bar for the
    // preview.
    _SetMajorUIVisible(true);
    SwitchOnOffEffect(false, false);
    LenscoreCanvasCameraSwitch::TrySwitchInstance(false);
    if (_lenscoreManager) _lenscoreManager->SetScreenItemVisibility(false);
}

// Swaps the two sets of controls: true hides the main ones and the left menu and shows the edit
// bar, false does the reverse. The closing tween turns the interface from portrait to the way the
// device is held now.
void AppManager_ColorPicker::_SetMajorUIVisible(bool hide) {
    if (majorUIContainer) majorUIContainer->SetActive(!hide);
    if (m_EditBarGO) m_EditBarGO->SetActive(hide);
    if (_lenscoreManager) _lenscoreManager->SetCreditInfo("", !hide);
    if (dBtnMenu_Left) dBtnMenu_Left->gameObject()->SetActive(!hide);
    DUIOrientation::TweenUIOrientation(engine::DeviceOrientation::Portrait, engine::Screen::deviceOrientation());
}

void AppManager_ColorPicker::SaveCapturedPhoto(bool endPreviewAfterSave) {
    const float now = engine::Time::time();
    if (now < _nextSaveTime) return;
    // The window opens before the camera object is looked up, so a call that finds none also holds
    // back the next ones for kSaveDebounce.
    _nextSaveTime = now + kSaveDebounce;
    CamportWrapper* wrapper = camportWrapper();
    if (!wrapper) return;
    LenscoreCanvasCameraSwitch::TrySwitchInstance(true);
    engine::Ref<AppManager_ColorPicker> self(this);
    // Two callbacks split the work: the first leaves the preview and undoes the canvas switch made
    // above, the second receives the thumbnail of the saved photo.
    wrapper->SaveCapturedPhoto(
        [self] {
            if (!self) return;
            self->SetPreviewMode(false);
            LenscoreCanvasCameraSwitch::TrySwitchInstance(false);
            self->ResumeBackgroundGif();
        },
        endPreviewAfterSave,
        [self, endPreviewAfterSave](engine::Ref<engine::Texture2D> thumbnail) {
            if (self) self->OnFileSaved(endPreviewAfterSave, std::move(thumbnail));
        });
}

void AppManager_ColorPicker::OnFileSaved(bool endPreviewAfterSave, engine::Ref<engine::Texture2D> thumbnail) {
    // The camera object answers only for a photo written into the album.
    SetLastSavedPhotoThumbnail(thumbnail, true);
    if (endPreviewAfterSave) return;
    // Counting from zero, the first save that stays in the preview shows a short bubble. The
    // second shows an ad and a dialog and restarts the count, so a third gets the bubble again.
    if (++_samePhotoSaveCounter < 2) {
        DBubbleMessage::ShowBubble(Locale::t("LABEL_43"), transform(), S::kSavedToastTime, S::kSavedToastWidth);
        return;
    }
    _samePhotoSaveCounter = 0;
    UM_Wrapper::iShowInterstitialAd();
    DDialog* dialog = DDialog::Create(transform());
    dialog->Setup("", Locale::t("LABEL_43"), engine::TextAnchor::UpperCenter);
    dialog->SetDraggable(true);
    dialog->AddButton(Locale::t("LABEL_Ok"));
    dialog->Show();
}

void AppManager_ColorPicker::SetPreviewMode(bool promptDialog) { _SetPreviewMode(); }

// Returns from the preview to the live image: the camera object is told first, then the main
// controls return and editing ends. Clearing _isTakePhoto lets the shutter start a new photo.
void AppManager_ColorPicker::_SetPreviewMode() {
    if (CamportWrapper* wrapper = camportWrapper()) wrapper->OnCheckedPhoto();
    _SetMajorUIVisible(false);
    _isTakePhoto = false;
    isEditPhoto = false;
    if (SimpleImageEdit* editor = simImageEditor()) editor->Finish();
    if (m_EditBarBlock) m_EditBarBlock->SetActive(false);
    ResumeBackgroundGif();
    if (_lenscoreManager) _lenscoreManager->SetScreenItemVisibility(true);
}

void AppManager_ColorPicker::EditPhotoSwitch() {
    // The old state is kept because the flag flips before either branch runs: a true value here
    // means this call ends the editing.
    const bool wasEditing = isEditPhoto;
    isEditPhoto = !isEditPhoto;
    SimpleImageEdit* editor = simImageEditor();
    if (wasEditing) {
        if (editor) editor->Finish();
        if (m_EditBarBlock) m_EditBarBlock->SetActive(false);
        return;
    }
    if (!editor || !_lenscoreManager || !_lenscoreManager->m_Preview) return;
    engine::Ref<AppManager_ColorPicker> self(this);
    // The callback covers an editor that finishes without this switch. It lowers the flag and
    // hides the block, so the next call starts editing and does not try to end it.
    editor->Setup(_lenscoreManager->m_Preview.Get(), _lenscoreManager->superScale(), [self] {
        if (!self) return;
        self->isEditPhoto = false;
        if (self->m_EditBarBlock) self->m_EditBarBlock->SetActive(false);
    });
    if (m_EditBarBlock) m_EditBarBlock->SetActive(true);
}

// Creates the editor on first use and returns the same one afterwards. The result is null while
// the rig, its canvas or the template is missing, so callers have to check it.
SimpleImageEdit* AppManager_ColorPicker::simImageEditor() {
    if (_imageEditor) return _imageEditor.Get();
    LenscoreManager* rig = lenscoreManager();
    if (!rig || !rig->m_ComponentCanvas) return nullptr;
    engine::Quaternion rotation = componentContainerT ? componentContainerT->rotation() : engine::Quaternion::identity();
    SimpleImageEdit* editor = PrefabLoader::Load<SimpleImageEdit>(
        PrefabLoader::ID::SimpleImageEditor_Prefab, rig->m_ComponentCanvas->transform(), {0, 0, 0}, rotation);
    if (!editor) return nullptr;
    engine::Ref<AppManager_ColorPicker> self(this);
    // The button handlers are attached once, at creation, and reach the screen through a reference
    // that is checked on each press.
    editor->SetButtonBGAction([self](const std::string& message) {
        if (self) self->SetBackgroundImage(message);
    });
    editor->SetButtonResetBGAction([self] {
        if (self) self->ResetBackgroundImage();
    });
    PrefabLoader::SetRectTransform(editor->gameObject());
    _imageEditor = editor;
    return editor;
}

// Opens a list with one row per entry of kTimerDelays. Choosing a row stores its delay for the
// next shutter press, updates the caption and closes the list.
void AppManager_ColorPicker::SetTakePhotoTimer(engine::Text* textTimer) {
    DImageItemScrollView* list = NewOptionList({S::TopCanvasWidth() - S::kListSideGaps, S::kTimerCellHeight}, 1);
    if (!list) return;
    engine::Ref<AppManager_ColorPicker> self(this);
    engine::Ref<engine::Text> caption(textTimer);
    engine::Ref<DImageItemScrollView> listRef(list);
    for (int delay : kTimerDelays) {
        DScrollViewImageItem* item = list->AddItem([self, caption, listRef](DScrollViewImageItem* chosen) {
            if (!self) return;
            self->_timerCountDown = chosen->m_CustomIndex;
            if (caption) caption->text(std::to_string(chosen->m_CustomIndex) + " S");
            if (listRef) listRef->Close();
        });
        item->m_Background->color(S::kListItemBackground);
        item->SetTitle(std::to_string(delay) + " S");
        // This holds the delay itself, not the row's position: a delay of 3 is titled "3 S" and
        // makes _timerCountDown 3. It can be set after AddItem because the handler reads it only
        // when the row is chosen.
        item->m_CustomIndex = delay;
    }
    list->SetBackgroundAsCloseButton({}, "di");
    _TimersScrollView = list;
}

void AppManager_ColorPicker::LoadLastSavedPhotoThumbnail() {
    const std::string path = Common::CommonPathName::Instance().LastSavedPhotoThumbnailFullFilePath();
    // The picture comes from the cache file, so it is not written back. If no picture can be
    // loaded, the button keeps its present image.
    if (engine::Ref<engine::Texture2D> texture = Common::GetImageByPath(path)) SetLastSavedPhotoThumbnail(texture, false);
}

// The screen keeps the last sprite and texture and destroys them when a new thumbnail replaces
// them. A null texture or a missing button image changes nothing, not even the cache file.
void AppManager_ColorPicker::SetLastSavedPhotoThumbnail(engine::Ref<engine::Texture2D> tex_thumbnail, bool doCache) {
    if (!tex_thumbnail || !img_LastSavedPhotoThumbnail) return;
    if (_lastThumbnailSprite) engine::Object::Destroy(_lastThumbnailSprite.Get());
    // The same texture may be passed in again. It must then survive, since the new sprite is made
    // from it.
    if (_lastThumbnailTexture && _lastThumbnailTexture != tex_thumbnail) engine::Object::Destroy(_lastThumbnailTexture.Get());
    _lastThumbnailTexture = tex_thumbnail;
    _lastThumbnailSprite = Common::ConvertTexture2DToSprite(tex_thumbnail.Get());
    img_LastSavedPhotoThumbnail->sprite(_lastThumbnailSprite.Get());
    // White leaves the picture's own colours untouched, in place of any tint the image had before.
    img_LastSavedPhotoThumbnail->color(engine::Color::white());
    img_LastSavedPhotoThumbnail->SetNativeSize();
    if (img_LastThumbnailBorder) {
        const engine::Vector2 size{static_cast<float>(tex_thumbnail->width()), static_cast<float>(tex_thumbnail->height())};
        // The border is 4 larger than the picture in each direction, so a thumbnail of 128 by 96
        // gets a border of 132 by 100.
        img_LastThumbnailBorder->rectTransform()->sizeDelta({size.x + 4, size.y + 4});
    }
    if (doCache) {
        const auto& paths = Common::CommonPathName::Instance();
        Common::SaveImageToPath(tex_thumbnail.Get(), paths.LastSavedPhotoThumbnailPath(), "LastSavedPhoto", false);
    }
    engine::Ref<engine::Image> thumbnail(img_LastSavedPhotoThumbnail.Get());
    // The thumbnail grows from nothing to 1.1 times its size. The completion then sets it to
    // exactly 1, without which it would stay a tenth too large. Both callbacks check the image,
    // which may be gone before the delayed tween ends.
    Tween::ValueTo(
        thumbnail->gameObject(), 0.0f, 1.1f, S::kThumbnailPopTime,
        [thumbnail](float v) {
            if (thumbnail) thumbnail->transform()->localScale({v, v, v});
        },
        [thumbnail] {
            if (thumbnail) thumbnail->transform()->localScale({1, 1, 1});
        },
        S::kThumbnailPopDelay, engine::Ease::InBounce);
}
