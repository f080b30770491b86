// The camera screen's device options: camera switch and camera list, torch and flash buttons,
// zoom and exposure sliders, the save ratio with its list and masks, the super-scale level and
// the developer controls.
#include <cmath>
#include <string>

#include "app/camera/AppManager_ColorPicker.h"
#include "app/camera/CameraScreenStyle.h"
#include "app/themes/LenscoreUIThemes.h"
#include "camera/LenscoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "foundation/Common.h"
#include "foundation/Locale.h"
#include "ui/DBubbleMessage.h"
#include "ui/DImageDisplayHandler.h"
#include "ui/DTopCanvas.h"

namespace S = CameraScreenStyle;

namespace {

// The casts drop any fraction, so a ratio of {16, 9} reads "16 : 9" and a part of 1.85 would read
// 1.
std::string RatioCaption(engine::Vector2 ratio) {
    return std::to_string(static_cast<int>(ratio.x)) + " : " + std::to_string(static_cast<int>(ratio.y));
}

// Float components are compared with a tolerance: a squared distance under 1e-10 means the vectors
// lie less than 0.00001 apart. The components are compared and not the quotient, so {8, 6} and {4,
// 3} count as different ratios.
bool SameRatio(engine::Vector2 a, engine::Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; }

// Whether a device button takes touches: its own image (the icon's parent) is its touch target.
void SetTouchable(engine::Image* icon, bool touchable) {
    // An icon that is missing or has no parent is passed over, which lets callers hand in optional
    // buttons unchecked.
    if (!icon || !icon->transform()->parent()) return;
    if (auto* target = icon->transform()->parent()->gameObject()->GetComponent<engine::Image>())
        target->raycastTarget(touchable);
}

}  // namespace

// White stands in when no theme instance exists, so callers get a usable color in either case. The
// index is read on every call, so a button painted after a theme change takes the new color, while
// one painted earlier keeps its old color until it is repainted.
engine::Color AppManager_ColorPicker::ThemeMainColor() const {
    LenscoreUIThemes* themes = LenscoreUIThemes::Instance();
    return themes ? themes->GetMainImageThemeColorByIndex(themes->CurrentThemeIndex) : engine::Color::white();
}

engine::Color AppManager_ColorPicker::ThemeTextColor() const {
    LenscoreUIThemes* themes = LenscoreUIThemes::Instance();
    return themes ? themes->GetTextColorByThemeIndex(themes->CurrentThemeIndex) : engine::Color::white();
}

// Builds the empty scrolling list that both the camera options and the save ratio options fill.
// Returns null when the list can't be created, so callers must check before adding items. Adding
// the close button and storing the list in a member are left to the caller.
DImageItemScrollView* AppManager_ColorPicker::NewOptionList(engine::Vector2 cellSize, int perRow) {
    DImageItemScrollView* list = DImageItemScrollView::Create(transform());
    if (!list) return nullptr;
    list->Setup(DImageItemScrollView::ScrollDirectionType::Vertical, perRow);
    list->m_EnablePopup = false;
    list->SetScrollable(true);
    if (list->m_Background) list->m_Background->color(S::kListBackground);
    list->SetGridLayout(S::kListPadding, cellSize, S::kListSpacing);
    list->SetScrollViewSpaceSize({0, 0});
    list->SetScrollViewPosition({0, 0});
    return list;
}

// With more than two cameras the user picks from a list, with fewer the wrapper switches directly;
// three cameras open the list, two do not. Calls during a countdown or an unfinished switch are
// ignored, so two switches can't overlap.
void AppManager_ColorPicker::SwitchCamera() {
    if (_isCountingDown || _isSwitchingCamera) return;
    CamportWrapper* wrapper = camportWrapper();
    if (!wrapper) return;
    // The flag is raised before either path starts, because both finish in a callback that may
    // come later. That callback lowers it again.
    _isSwitchingCamera = true;
    // The callbacks may outlive this screen, so they hold a Ref and test it before touching any
    // member.
    engine::Ref<AppManager_ColorPicker> self(this);
    if (wrapper->cameras.size() > 2) {
        ShowDeviceCameraOptions([self](const std::string& cameraFacing) {
            if (!self) return;
            self->_isSwitchingCamera = false;
            // An empty label means the list was dismissed without a choice. The switching flag is
            // already down by then, and the caption, flash and torch stay as they were.
            if (cameraFacing.empty()) return;
            if (self->text_Camera) self->text_Camera->text(cameraFacing);
            self->FinishCameraSwitch();
        });
        return;
    }
    wrapper->SwitchCamera([self](const std::string& cameraFacing) {
        if (!self) return;
        if (self->text_Camera) self->text_Camera->text(cameraFacing);
        self->_isSwitchingCamera = false;
        self->FinishCameraSwitch();
    });
}

// Runs once the new camera is active, since flash and torch support can differ from camera to
// camera. The buttons are repainted first, then the wrapper is told to restore the flash mode and,
// with kTorchRestoreDelay, the torch.
void AppManager_ColorPicker::FinishCameraSwitch() {
    UpdateFlashState();
    UpdateTorchState();
    if (CamportWrapper* wrapper = camportWrapper()) {
        wrapper->RestoreFlashMode_ForCurrentCamera();
        wrapper->RestoreTorch(S::kTorchRestoreDelay);
    }
}

// Calls onSwitchDone with the new camera's facing label after a pick, or with an empty string when
// the list is closed through its background. SwitchCamera relies on one of these answers to lower
// its switching flag.
void AppManager_ColorPicker::ShowDeviceCameraOptions(std::function<void(const std::string&)> onSwitchDone) {
    // Two cells share a row, so the gaps come off the canvas width before it is halved: 1080 wide
    // with 80 of gaps would give cells of 500.
    const float cell = (S::TopCanvasWidth() - S::kCameraListGaps) / 2;
    DImageItemScrollView* list = NewOptionList({cell, S::kCameraCellHeight}, 2);
    if (!list) return;
    // The size must be reduced before the loop, because SetSprite is handed this same display
    // handler for the icons.
    if (list->m_ThumbnailImageDisplayHandler)
        list->m_ThumbnailImageDisplayHandler->m_Size = list->m_ThumbnailImageDisplayHandler->m_Size * S::kCameraIconShare;
    CamportWrapper* wrapper = camportWrapper();
    engine::Ref<CamportWrapper> wrapperRef(wrapper);
    // Fronts and rears are counted apart from the list position. For a rear, a front and another
    // rear camera the titles start with [1], [2] and [3] and end in R1, F1 and R2.
    int fronts = 0, rears = 0;
    const std::size_t count = wrapper ? wrapper->cameras.size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        DScrollViewImageItem* item = list->AddItem([wrapperRef, onSwitchDone](DScrollViewImageItem* chosen) {
            if (!wrapperRef) return;
            // The label is read from the wrapper after the camera has started, so it describes the
            // camera now in use and not the one that was tapped away from.
            wrapperRef->StartCameraByIndex(chosen->m_CustomIndex, [wrapperRef, onSwitchDone](int) {
                if (wrapperRef && onSwitchDone) onSwitchDone(wrapperRef->GetCameraFacingLabel());
            });
        });
        // The tap handler reads this index when the item is chosen, so it can be set after
        // AddItem. It is the zero-based position in the wrapper's camera list, while the title
        // shows it plus one.
        item->m_CustomIndex = static_cast<int>(i);
        item->m_Background->color(S::kListItemBackground);
        if (engine::Image* icon = item->SetSprite(m_Sprite_SwitchCameraIcon.Get(), list->m_ThumbnailImageDisplayHandler.Get()))
            icon->color(S::kCameraIconTint);
        const auto& camera = wrapper->cameras[i];
        std::string title = "[" + std::to_string(i + 1) + "] ";
        // A null entry still gets an item, which keeps the item indexes in step with the camera
        // list. It raises neither the front nor the rear count.
        if (!camera) title += "Test Cam";
        else if (camera->IsFrontFacing()) title += Locale::t("LABEL_161") + " F" + std::to_string(++fronts);
        else title += Locale::t("LABEL_162") + " R" + std::to_string(++rears);
        item->SetTitle(title);
    }
    list->SetBackgroundAsCloseButton([onSwitchDone] {
        if (onSwitchDone) onSwitchDone("");
    }, "di");
    _DeviceCameraScrollView = list;
}

// Touch, icon color and caption color change together, so a grey button is also one that takes no
// touches. Icon and caption may each be null.
void AppManager_ColorPicker::PaintDeviceButton(engine::Image* icon, engine::Text* caption, bool supported) {
    SetTouchable(icon, supported);
    if (icon) icon->color(supported ? ThemeMainColor() : S::kUnavailableGrey);
    if (caption) caption->color(supported ? ThemeTextColor() : S::kUnavailableGrey);
}

// The caption is refreshed after the wrapper has switched, so it shows the resulting state and not
// the requested one.
void AppManager_ColorPicker::SwitchTorch() {
    if (CamportWrapper* wrapper = camportWrapper()) wrapper->SwitchTorch();
    UpdateTorchState();
}

void AppManager_ColorPicker::UpdateTorchState() {
    CamportWrapper* wrapper = camportWrapper();
    const bool supported = wrapper && wrapper->TorchSupported();
    PaintDeviceButton(image_Led.Get(), text_LED.Get(), supported);
    // The check of supported comes first and guards the wrapper pointer, which may be null here.
    // An unsupported torch therefore reads "Off" whatever the user last chose.
    if (text_LED) text_LED->text(supported && wrapper->isTorchOnByUser ? "On" : "Off");
}

void AppManager_ColorPicker::SwitchFlashMode() {
    if (CamportWrapper* wrapper = camportWrapper()) wrapper->SwitchFlashMode();
    UpdateFlashState();
}

// The button is painted even without a caption text, and then the caption is picked from one of
// three sources: fixed "Off" when unsupported, the user's on/off choice when the torch serves as
// flash, or the camera's flash mode.
void AppManager_ColorPicker::UpdateFlashState() {
    CamportWrapper* wrapper = camportWrapper();
    const bool supported = wrapper && wrapper->FlashSupported();
    PaintDeviceButton(image_Flash.Get(), text_FlashMode.Get(), supported);
    if (!text_FlashMode) return;
    if (!supported) {
        text_FlashMode->text("Off");
    } else if (wrapper->useTorchAsFlash) {
        text_FlashMode->text(wrapper->isFlashOnByUser ? "On" : "Off");
    } else {
        switch (wrapper->CurrentFlashMode()) {
            case platform::FlashMode::Auto: text_FlashMode->text("Auto"); break;
            case platform::FlashMode::On: text_FlashMode->text("On"); break;
            default: text_FlashMode->text("Off"); break;
        }
    }
}

// The slider runs in percent and the wrapper takes a fraction, so a value of 50 is passed on as
// 0.5. The toast shows the zoom the wrapper returns, which need not equal the slider's number.
void AppManager_ColorPicker::OnSliderZoomChange(engine::Slider* slider) {
    if (!slider) return;
    _showValueTimeFlag = kDeviceToastTime;
    CamportWrapper* wrapper = camportWrapper();
    // A missing wrapper counts as unsupported. Otherwise the lambda raises this local through a
    // reference, and it is read directly after the call.
    bool unsupported = !wrapper;
    const float zoom = wrapper ? wrapper->SetZoom(slider->value() / 100, [&unsupported] { unsupported = true; }) : 0;
    if (!text_ShowValue) return;
    if (unsupported) {
        _SetCacheLocaleLabels();
        text_ShowValue->text(_unsupportZoomLabel);
    } else {
        text_ShowValue->text(Common::NumToFloatString(zoom, "F1"));
    }
}

// Works like the zoom slider: 25 is sent as 0.25, and the toast shows the bias that the wrapper
// returns, with one decimal, or the label for an unsupported camera.
void AppManager_ColorPicker::OnSliderExposureBiasChange(engine::Slider* slider) {
    if (!slider) return;
    _showValueTimeFlag = kDeviceToastTime;
    CamportWrapper* wrapper = camportWrapper();
    bool unsupported = !wrapper;
    const float bias =
        wrapper ? wrapper->SetExposureBias(slider->value() / 100, [&unsupported] { unsupported = true; }) : 0;
    if (!text_ShowValue) return;
    if (unsupported) {
        _SetCacheLocaleLabels();
        text_ShowValue->text(_unsupportExpoBiasLabel);
    } else {
        text_ShowValue->text(Common::NumToFloatString(bias, "F1"));
    }
}

// Slider events come in quick succession, so the two labels are looked up again just when the
// user's language differs from the cached one. Call it before reading either label.
void AppManager_ColorPicker::_SetCacheLocaleLabels() {
    if (_cachedLang == DPlayerPref::UserLanguage()) return;
    _cachedLang = DPlayerPref::UserLanguage();
    _unsupportZoomLabel = Locale::t("LABEL_34");
    _unsupportExpoBiasLabel = Locale::t("LABEL_35");
}

// All ratio changes on this screen end here, so the caption, the optional bubble and the masks
// show the same ratio. It doesn't change the ratio in the wrapper; callers do that first.
void AppManager_ColorPicker::ShowSaveRatio(engine::Vector2 ratio, bool showBubbleMessage) {
    const std::string caption = RatioCaption(ratio);
    if (text_Resolution) text_Resolution->text(caption);
    if (showBubbleMessage) DBubbleMessage::ShowBubble(caption, transform(), S::kRatioToastTime, S::kRatioToastWidth, 0, true);
    SetDisplayMaskRegion(ratio);
}

void AppManager_ColorPicker::NextSaveResolutionRatio(bool showBubbleMessage) {
    if (CamportWrapper* wrapper = camportWrapper()) ShowSaveRatio(wrapper->NextSaveResolutionRatio(), showBubbleMessage);
}

void AppManager_ColorPicker::SetSaveResolutionRatio(int index) {
    if (CamportWrapper* wrapper = camportWrapper()) ShowSaveRatio(wrapper->SetSaveResolutionRatio(index), true);
}

// The wrapper is stepped through its ratios until one matches, at most once per entry, so an
// unknown ratio can't loop forever. If the steps yield 16:9 and then 1:1, a request for 1:1 stops
// at the second. A match updates the display without a bubble; without a match the display is left
// alone.
void AppManager_ColorPicker::SetSaveResolutionRatio(engine::Vector2 ratio) {
    CamportWrapper* wrapper = camportWrapper();
    if (!wrapper) return;
    for (std::size_t i = 0; i < wrapper->SaveResolutionRatios.size(); ++i) {
        if (SameRatio(wrapper->NextSaveResolutionRatio(), ratio)) {
            ShowSaveRatio(wrapper->CurrentSaveResolutionRatio, false);
            return;
        }
    }
}

void AppManager_ColorPicker::ShowSaveResolutionOptions() {
    CamportWrapper* wrapper = camportWrapper();
    DImageItemScrollView* list = NewOptionList({S::TopCanvasWidth() - S::kListSideGaps, S::kTimerCellHeight}, 1);
    if (!list || !wrapper) return;
    engine::Ref<AppManager_ColorPicker> self(this);
    engine::Ref<DImageItemScrollView> listRef(list);
    for (std::size_t i = 0; i < wrapper->SaveResolutionRatios.size(); ++i) {
        const engine::Vector2 ratio = wrapper->SaveResolutionRatios[i];
        DScrollViewImageItem* item = list->AddItem([self, listRef](DScrollViewImageItem* chosen) {
            // The index overload is used here, so a pick from the list also shows the bubble.
            if (self) self->SetSaveResolutionRatio(chosen->m_CustomIndex);
            // The list holds a Ref to itself in its own handler, so closing is skipped if it is
            // already gone.
            if (listRef) listRef->Close();
        });
        item->m_Background->color(S::kListItemBackground);
        item->SetTitle(RatioCaption(ratio));
        item->m_CustomIndex = static_cast<int>(i);
        if (SameRatio(ratio, wrapper->DefaultScreenRatio)) item->SetMessage("Default");
    }
    list->SetBackgroundAsCloseButton({}, "di");
    _SaveResolutionScrollView = list;
}

// Covers what lies outside the saved picture with two bars of equal size. The ratio is height to
// width, as it is compared with H / W, so a 4:3 ratio means a picture taller than it is wide. A
// zero second part is refused because it is a divisor.
void AppManager_ColorPicker::SetDisplayMaskRegion(engine::Vector2 ratio) {
    auto* maskA = displayRegionMaskA ? dynamic_cast<engine::RectTransform*>(displayRegionMaskA->transform()) : nullptr;
    auto* maskB = displayRegionMaskB ? dynamic_cast<engine::RectTransform*>(displayRegionMaskB->transform()) : nullptr;
    DTopCanvas* top = DTopCanvas::Instance();
    if (!maskA || !maskB || !top || ratio.y == 0) return;
    const float W = top->SizeDeltaX(), H = top->SizeDeltaY();
    // Both masks are stretched over their parent first, because the offsets set below are measured
    // from these anchors.
    for (engine::RectTransform* mask : {maskA, maskB}) {
        mask->anchorMin({0, 0});
        mask->anchorMax({1, 1});
        mask->pivot({0.5f, 0.5f});
    }
    // The bars are computed from the canvas size, so the masks' parent must have that size for
    // them to land on the right edges.
    if (auto* parent = dynamic_cast<engine::RectTransform*>(maskA->parent())) parent->sizeDelta({W, H});
    const float r = ratio.x / ratio.y;
    // The canvas already has the saved ratio, so there is nothing to cover and both masks are
    // hidden.
    if (H / W == r) {
        displayRegionMaskA->SetActive(false);
        displayRegionMaskB->SetActive(false);
        return;
    }
    displayRegionMaskA->SetActive(true);
    displayRegionMaskB->SetActive(true);
    maskA->offsetMin({0, 0});
    maskB->offsetMax({0, 0});
    // The canvas is taller than the picture, so the bars go below and above. With W 1080, H 2160
    // and 4:3, h is 1440 and b is 360; the inset of 1800 leaves mask A the bottom 360 and mask B
    // the top 360.
    if (H / W > r) {
        const float h = r * W, b = (H - h) / 2;
        maskA->offsetMax({0, -(h + b)});
        maskB->offsetMin({0, h + b});
    } else {
        // The canvas is too wide, so the bars go left and right. With W 1600, H 1200 and 4:3, w is
        // 900 and b is 350; the inset of 1250 leaves each mask 350 at its side.
        const float w = H / r, b = (W - w) / 2;
        maskA->offsetMax({-(w + b), 0});
        maskB->offsetMin({w + b, 0});
    }
}

void AppManager_ColorPicker::ChangeSuperScale() {
    if (LenscoreManager* rig = lenscoreManager()) SetSuperScaleText(rig->ChangeSuperScale());
}

// Level 0 clears the caption, and other levels get an L in front, so 2 reads "L2".
void AppManager_ColorPicker::SetSuperScaleText(int scaleLevel) {
    if (text_SuperScale) text_SuperScale->text(scaleLevel == 0 ? "" : "L" + std::to_string(scaleLevel));
}

// The caption comes from the manager's answer after the change. The change is made even when no
// text is given.
void AppManager_ColorPicker::ChangeCaptureResolution(engine::Text* text) {
    LenscoreManager* rig = lenscoreManager();
    if (!rig) return;
    const bool high = rig->SetCamportNextResolutions();
    if (text) text->text(high ? "MAX" : "HD");
}

void AppManager_ColorPicker::ChangeTestPhoto(engine::Text* text) {
    CamportWrapper* wrapper = camportWrapper();
    if (!wrapper) return;
    const int index = wrapper->ChangeTestPhotoIndex();
    if (text) text->text("Test Idx: " + std::to_string(index));
}

// The preview search starts inside the photo search's callback, so the two run one after the other
// and the caption is written once, when both sizes are known. Sizes of 4000 x 3000 and 1920 x 1080
// read "Max Res: 4000 x 3000|1920 x 1080".
void AppManager_ColorPicker::ResolutionSearch(engine::Text* text) {
    CamportWrapper* wrapper = camportWrapper();
    if (!wrapper) return;
    engine::Ref<CamportWrapper> wrapperRef(wrapper);
    engine::Ref<engine::Text> caption(text);
    wrapper->ResolutionSearch_Photo([wrapperRef, caption](engine::Vector2 photo) {
        if (!wrapperRef) return;
        wrapperRef->ResolutionSearch_Preview([caption, photo](engine::Vector2 preview) {
            auto whole = [](float v) { return std::to_string(static_cast<int>(v)); };
            if (caption)
                caption->text("Max Res: " + whole(photo.x) + " x " + whole(photo.y) + "|" + whole(preview.x) + " x " +
                              whole(preview.y));
        });
    });
}

void AppManager_ColorPicker::ChangePreviewRotation() {
    if (CamportWrapper* wrapper = camportWrapper()) wrapper->ChangePreviewRotation();
}

void AppManager_ColorPicker::FlipPreviewHorizontal() {
    if (CamportWrapper* wrapper = camportWrapper()) wrapper->FlipHorizontal();
}

void AppManager_ColorPicker::FlipPreviewVertical() {
    if (CamportWrapper* wrapper = camportWrapper()) wrapper->FlipVertical();
}

// Ignored while a photo is being taken, as is CamportPlay, so these controls don't stop or restart
// the preview in the middle of a capture.
void AppManager_ColorPicker::CamportPause() {
    if (_isTakePhoto) return;
    if (CamportWrapper* wrapper = camportWrapper()) wrapper->CamportPause(true);
}

void AppManager_ColorPicker::CamportPlay() {
    if (_isTakePhoto) return;
    if (CamportWrapper* wrapper = camportWrapper()) wrapper->CamportPlay(true);
}
