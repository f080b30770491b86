// The camera screen's colour picker: the chroma key of the live preview with its colour and
// strength, colour samples picked from the gallery, and the camera controls hidden while a feature
// panel is up.
#include <cmath>

#include "app/camera/AppManager_ColorPicker.h"
#include "app/camera/TouchManager.h"
#include "camera/LenscoreManager.h"
#include "camera/filters/ChromaKeyComponent.h"
#include "colorpicker/ColorSampleName.h"
#include "colorpicker/PickerRectComponent.h"
#include "colorpicker/TintPicker.h"
#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Material.h"
#include "engine/input/Screen.h"
#include "engine/ui/Shadow.h"
#include "foundation/Common.h"
#include "foundation/DPlayerPref.h"
#include "foundation/Locale.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "gifcapture/GifPanel.h"
#include "media/CommonPathName.h"
#include "media/gallery/FileBrowserManager.h"
#include "platform/Clipboard.h"
#include "ui/AudioPlayer.h"
#include "ui/DDialog.h"
#include "ui/DDialogManager.h"
#include "ui/DUIOrientation.h"
#include "ui/DrovDemoAnimation.h"
#include "ui/SelfAnimation.h"

namespace {

using Self = engine::Ref<AppManager_ColorPicker>;

// The button is looked up by this exact name; if the template has no add-on so named, the copy
// action is simply not wired.
constexpr const char* kHexCopyAddOn = "Hex - Copy Button";
// Slider position used when no strength was ever stored.
constexpr float kDefaultChromaSlider = 10;

// Null for a missing component or one without a parent, and Show ignores null, so callers can pass
// the result straight on.
engine::GameObject* ParentObject(engine::Component* component) {
    engine::Transform* parent = component ? component->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

void Show(engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

const char* OnOff(bool on) { return on ? "ON" : "OFF"; }

void ShowChromaPanel(TintPicker* picker, bool visible) {
    if (ChromaKeyComponent* chroma = picker ? picker->GetAddOn<ChromaKeyComponent>() : nullptr) Show(chroma->gameObject(), visible);
}

}  // namespace

// Turns a stored fraction into whole slider steps. The small addition guards against float
// rounding: 0.53f * 100 comes to about 52.999996, which floor alone would turn into 52, but with
// 0.0001 added it gives 53.
int AppManager_ColorPicker::ChromaSliderValue(float strength) {
    return static_cast<int>(std::floor(strength * 100 + 0.0001f));
}

// Without a rig the answer is false, so the labels built from it read OFF.
bool AppManager_ColorPicker::IsChromaKeyEnabled() const { return _lenscoreManager && _lenscoreManager->chromaKeyingStarted; }

// ShowColorPicker empties the list before adding its panel, so the front entry is the latest one.
// Null means none is listed, and callers must test for it.
TintPicker* AppManager_ColorPicker::OpenPicker() const {
    return colorPickers.empty() ? nullptr : colorPickers.front().Get();
}

// Builds the panel in order: close and colour callbacks, sampling square, chroma panel, stored
// colour, then the hiding of the camera controls. The list is cleared first, so after a missing
// template OpenPicker returns null and not an older panel.
void AppManager_ColorPicker::ShowColorPicker() {
    colorPickers.clear();
    TintPicker* picker = TintPicker::Create(kColorPickerTemplate);
    if (!picker) {
        engine::Debug::LogError("[AppManager_ColorPicker] The colour picker's template is missing");
        return;
    }
    ResourcesManager::PrefabLoader::SetRectTransform(picker->gameObject());
    const Self self(this);
    const engine::Ref<engine::GameObject> pickerGO(picker->gameObject());
    // The panel's object is captured because OnColorPickerClosed needs the same object to take it
    // off the dialog list again.
    picker->Setup([self, pickerGO] {
        if (self) self->OnColorPickerClosed(pickerGO.Get());
    });
    colorPickers.emplace_back(picker);
    picker->AddOnColorChangeCallback([self](engine::Color color) {
        if (self) self->UpdateChromaColor(color);
    });
    const engine::Ref<TintPicker> pickerRef(picker);
    if (auto* copy = picker->GetAddOn<engine::Button>(kHexCopyAddOn)) {
        // The text is read at the click, not when the listener is added, so the colour copied is
        // the one shown at that moment.
        copy->onClick().AddListener([pickerRef] {
            auto clipboard = platform::Clipboard::Current();
            if (pickerRef && pickerRef->labelHexCode && clipboard) clipboard->SetText(pickerRef->labelHexCode->GetText(true));
        });
    }
    SetupPickerRect(*picker);
    SetupChromaPanel(*picker);
    const std::string lastHex = DPlayerPref::LumoraLastColorHex();
    // With no stored colour the picker keeps the one it came up with.
    if (!lastHex.empty()) picker->SetColor(Common::HexToColor(lastHex));
    // Beside the picker's own handler of the hex text, which reads typed colours.
    if (DLabel* hex = picker->labelHexCode.Get()) {
        // Added after the stored colour has been set, so this listener is not yet there during the
        // restore. The hex it stores is what UpdateChromaColor() without an argument reads back.
        hex->m_OnSetTextEvent.AddListener([label = engine::Ref<DLabel>(hex)] {
            if (label) DPlayerPref::LumoraLastColorHex(label->GetText(true));
        });
    }
    _SetUIForParticularFeature(false, picker->gameObject());
    if (LenscoreManager* rig = lenscoreManager()) rig->SetScreenItemVisibility(false);
    HideDesignToolbar();
    DUIOrientation::TweenUIOrientation(engine::DeviceOrientation::Portrait, engine::Screen::deviceOrientation());
}

// Connects the sampling square. While it samples, the key is off, the chroma panel hidden and the
// touch router's flag false; cancel and confirm share one lambda that reverses all three.
void AppManager_ColorPicker::SetupPickerRect(TintPicker& picker) {
    PickerRectComponent* rect = picker.GetAddOn<PickerRectComponent>();
    if (!rect) return;
    if (rect->txt_GuideMessage) rect->txt_GuideMessage->text(Locale::t("LABEL_22"));
    const Self self(this);
    const engine::Ref<TintPicker> pickerRef(&picker);
    // Picking ends on the touch router's flag; the key comes back on the preview as it was.
    auto endPicking = [self, pickerRef] {
        if (!self) return;
        if (TouchManager* touch = TouchManager::Instance()) touch->IsPickerDone = true;
        if (LenscoreManager* rig = self->lenscoreManager()) rig->ForceSwitchChromaKeying(rig->chromaKeyingStarted);
        if (pickerRef) ShowChromaPanel(pickerRef.Get(), true);
    };
    rect->m_OnPickerRectClicked = [self, pickerRef] {
        // The picker's flag is read one frame after the click, so that a change made to it by the
        // same click is already visible.
        DrovDemoAnimation::WaitFrames(1, [self, pickerRef] {
            if (!self || !pickerRef) return;
            const bool picking = pickerRef->enableRectPicker;
            if (TouchManager* touch = TouchManager::Instance()) touch->IsPickerDone = !picking;
            // The preview shows its own colours while the square samples them.
            if (LenscoreManager* rig = self->lenscoreManager()) rig->ForceSwitchChromaKeying(!picking && rig->chromaKeyingStarted);
            ShowChromaPanel(pickerRef.Get(), !picking);
        });
    };
    rect->m_OnPickedTextureClicked = [self] {
        if (self) self->ShowColorSampleGallery(true);
    };
    rect->m_OnCancelButtonClicked = endPicking;
    // Cancel ends the picking at once, while confirm waits a frame, so other handling of the same
    // click still finds the picking state in place.
    rect->m_OnConfirmButtonClicked = [endPicking] { DrovDemoAnimation::WaitFrames(1, endPicking); };
}

// Wires the chroma panel and fills it from the stored strength. The callbacks are set before the
// slider gets its value, so a change event from that assignment already finds its handler.
void AppManager_ColorPicker::SetupChromaPanel(TintPicker& picker) {
    ChromaKeyComponent* chroma = picker.GetAddOn<ChromaKeyComponent>();
    if (!chroma) return;
    const Self self(this);
    const engine::Ref<TintPicker> pickerRef(&picker);
    const engine::Ref<ChromaKeyComponent> chromaRef(chroma);
    chroma->m_OnEditBackgroundClicked = [self, pickerRef] {
        // The panel closes first, which brings the camera controls back; EditBackgroundSwitch then
        // hides them for the editor. In the opposite order the closing would show them over it.
        if (pickerRef) pickerRef->Close();
        if (self) self->EditBackgroundSwitch(kEditBackgroundFromColorPicker);
    };
    chroma->m_OnChromaOnOffClicked = [self, chromaRef] {
        if (!self) return;
        self->SwitchChromaKeying();
        // Reads the state back after the switch and does not flip the label, so the text stays
        // right even when there was no rig to switch.
        if (chromaRef && chromaRef->txt_ChromaState) chromaRef->txt_ChromaState->text(OnOff(self->IsChromaKeyEnabled()));
    };
    chroma->m_OnSliderStregthValueChanged = [self](engine::Slider* slider) {
        if (self) self->OnChromaStrengthSliderValueChange(slider);
    };
    const float strength = DPlayerPref::LumoraLastChromaStrength();
    if (engine::Slider* slider = chroma->slider_Strength.Get()) {
        // A negative strength stands for none stored. Otherwise the stored fraction is put on the
        // slider's percent scale, 0.25 becoming 25, and the handler is called directly so that the
        // material gets the strength too.
        if (strength >= 0) {
            slider->value(static_cast<float>(ChromaSliderValue(strength)));
            OnChromaStrengthSliderValueChange(slider);
        } else {
            slider->value(kDefaultChromaSlider);
        }
        // The percentage is read back from the slider, so the label shows what the slider really
        // holds.
        if (chroma->txt_StrengthValue)
            chroma->txt_StrengthValue->text(std::to_string(static_cast<int>(slider->value())) + "%");
    }
    if (chroma->txt_ChromaState) chroma->txt_ChromaState->text(OnOff(IsChromaKeyEnabled()));
}

void AppManager_ColorPicker::OnColorPickerClosed(engine::GameObject* pickerGO) {
    _SetUIForParticularFeature(true, pickerGO);
    ShowDesignToolbar();
    if (!IsPhotoPreview())
        if (LenscoreManager* rig = lenscoreManager()) rig->SetScreenItemVisibility(true);
}

// Stores the percent as a fraction, 25 as 0.25. The store has to come before UpdateChromaColor,
// which takes the strength from there and not from an argument.
void AppManager_ColorPicker::OnChromaStrengthSliderValueChange(engine::Slider* slider) {
    if (!slider) return;
    DPlayerPref::LumoraLastChromaStrength(slider->value() / 100);
    UpdateChromaColor();
}

void AppManager_ColorPicker::OnChromaStrengthSliderValueChange(DSlider* slider) {
    if (!slider) return;
    DPlayerPref::LumoraLastChromaStrength(slider->GetValue() / 100);
    UpdateChromaColor();
}

// The material is held only while the key is on. It must be assigned before UpdateChromaColor,
// which writes colour and strength into it if it is set, and refreshes the label, slider and
// swatch either way.
void AppManager_ColorPicker::SwitchChromaKeying() {
    LenscoreManager* rig = lenscoreManager();
    if (!rig) return;
    const bool on = rig->SwitchChromaKeying();
    Show(chromaKeyLightGO.Get(), on);
    chromaMaterial = on ? rig->chromaMat : engine::Ref<engine::Material>();
    UpdateChromaColor();
}

void AppManager_ColorPicker::SwitchChromaKeying(SelfAnimation* selfAnim) {
    SwitchChromaKeying();
    if (!selfAnim) return;
    // A null material means the key is off, by the rule in SwitchChromaKeying(), so the animation
    // is reverted and not played.
    if (!chromaMaterial) selfAnim->StartAnimationRevert(0);
    else selfAnim->StartAnimation();
    AlignChromaSlider(selfAnim->transform());
}

// Copies the switch's height alone; the slider keeps its own x and z.
void AppManager_ColorPicker::AlignChromaSlider(engine::Transform* slider) {
    if (!slider || !tran_SwitchChromaKey) return;
    engine::Vector3 at = slider->localPosition();
    at.y = tran_SwitchChromaKey->localPosition().y;
    slider->localPosition(at);
}

void AppManager_ColorPicker::UpdateChromaColor() { UpdateChromaColor(Common::HexToColor(DPlayerPref::LumoraLastColorHex())); }

// Brings the key material and the controls in line with one colour and the stored strength. A
// colour with alpha 0 or less is made opaque, while an alpha of 0.5 passes unchanged.
void AppManager_ColorPicker::UpdateChromaColor(engine::Color color) {
    const float strength = DPlayerPref::LumoraLastChromaStrength();
    if (color.a <= 0) color.a = 1;
    if (chromaMaterial) {
        chromaMaterial->SetColor("_TransColor", color);
        // The three ranges share one strength: a stored 0.25 goes into each of them and shows as
        // 25 on the menu slider.
        for (const char* range : {"_RangeRed", "_RangeGreen", "_RangeBlue"}) chromaMaterial->SetFloat(range, strength);
    }
    if (text_ChromaOnOff) text_ChromaOnOff->text(OnOff(IsChromaKeyEnabled()));
    if (slider_ChromaStrength_DBtnMenu) slider_ChromaStrength_DBtnMenu->SetValue(strength * 100);
    if (img_CurrentChromaColor) img_CurrentChromaColor->color(color);
}

// Called with false when a feature panel opens and with true when it closes. Both calls must get
// the same object, since the first registers it as a dialog and the second removes it; null skips
// that bookkeeping, as the transform gizmo's calls do.
void AppManager_ColorPicker::_SetUIForParticularFeature(bool isShow, engine::GameObject* componentGO) {
    engine::GameObject* previous = ParentObject(btn_PrevEffect.Get());
    engine::GameObject* next = ParentObject(btn_NextEffect.Get());
    engine::GameObject* effectTop = slider_Effect_Top ? slider_Effect_Top->gameObject() : nullptr;
    if (!isShow) {
        // Counts for a photo countdown, not for the router's dialog count.
        if (componentGO) DDialogManager::AddDialog(componentGO, false, -1);
        if (GifPanel* hub = GifPanel::Current()) hub->Close();
        if (_lenscoreManager) _lenscoreManager->SetCreditInfo("", false);
        for (engine::GameObject* object : {m_EditBarGO.Get(), majorUIContainer.Get(), previous, next, effectTop})
            Show(object, false);
        return;
    }
    // Effect controls return only if effects are enabled, so closing a panel does not reveal them
    // in a mode without effects.
    for (engine::GameObject* object : {previous, next, effectTop}) Show(object, effectEnabled);
    Show(majorUIContainer.Get(), !_isTakePhoto);
    Show(m_EditBarGO.Get(), _isTakePhoto);
    if (!_isTakePhoto && _lenscoreManager) _lenscoreManager->SetCreditInfo("", true);
    if (SelfAnimation* slider = m_ChromaSliderSelfAnim.Get()) {
        // With the left menu hidden the slider is left alone. With it shown, an active key plays
        // the slider's animation, and an inactive key reverts it only while its y rotation is
        // below 45: at 0 degrees it reverts, at 90 nothing happens.
        const bool menuShown = dBtnMenu_Left && dBtnMenu_Left->IsShow;
        bool played = false;
        if (IsChromaKeyEnabled() && menuShown) {
            slider->StartAnimation();
            played = true;
        } else if (!IsChromaKeyEnabled() && menuShown && slider->transform()->localEulerAngles().y < 45) {
            slider->StartAnimationRevert(0);
            played = true;
        }
        if (played) AlignChromaSlider(slider->transform());
    }
    if (componentGO) DDialogManager::RemoveDialog(componentGO, false);
}

// The open picker is put below the gallery by sorting order instead of being closed, so it is
// still there to receive the sample. The callback that undoes this also resumes the camera if it
// was paused for the gallery.
void AppManager_ColorPicker::ShowColorSampleGallery(bool) {
    if (TintPicker* picker = OpenPicker())
        if (auto* canvas = picker->GetComponent<engine::Canvas>()) canvas->sortingOrder(kPickerUnderGalleryOrder);
    const Self self(this);
    Drov::FileBrowserManager::SetupFileBrowser(kColorSampleGallery, Common::CommonPathName::Instance().ColorSamplePath(),
                                               mainUICanvas.Get(), dynamic_cast<engine::RectTransform*>(transform()));
    if (FileBrowser_UI* ui = Drov::FileBrowserManager::m_UI()) ui->SetComponentOptions(false, true);
    // Serves both selection callbacks; the second is wrapped below just to drop its extra integer.
    auto confirm = [self](FileBrowser_UI::ButtonType, const std::string& path) {
        if (self) self->_ConfirmToUseColorSample(path);
    };
    Drov::FileBrowserManager::ShowBrowser(
        kColorSampleGallery,
        [](const std::string&) {
            HideDesignToolbar();
        },
        [self](const std::string&) {
            if (!self) return;
            if (TintPicker* picker = self->OpenPicker())
                if (auto* canvas = picker->GetComponent<engine::Canvas>()) canvas->sortingOrder(kPickerSortingOrder);
            if (self->m_PauseCamportForGallery) self->CamportPlay();
            ShowDesignToolbar();
        },
        confirm,
        [confirm](FileBrowser_UI::ButtonType type, const std::string& path, int) { confirm(type, path); },
        FileBrowser_UI::LenscoreContentType::ColorSample, -1);
}

void AppManager_ColorPicker::_ConfirmToUseColorSample(const std::string& filePath) {
    // While a dialog is up, further taps on samples do nothing, so confirmations do not pile up.
    if (DDialogManager::HasDialogOfType<DDialog>()) return;
    AudioPlayer::Play("di");
    // The colour shown is worked out from the path; the image itself is loaded only after Yes, in
    // _UseColorSample.
    const ColorSampleName::Shown sample = ColorSampleName::ShownForPath(filePath);
    const engine::Color32 c = sample.color;
    // For a colour of 255, 128, 0 the text is the sample's hex followed by (R255 G128 B0).
    const std::string message = sample.hex + " " + " (R" + std::to_string(c.r) + " G" + std::to_string(c.g) + " B" +
                                std::to_string(c.b) + ")";
    DDialog* dialog = DDialog::Create(transform());
    if (!dialog) return;
    dialog->Setup(Locale::t("LABEL_40"), message, engine::TextAnchor::UpperCenter);
    if (DLabel* label = dialog->labelMessage.Get()) {
        // The message is written in the sampled colour itself, which could vanish against the
        // dialog, so the text gets an outline. An existing outline is reused, so a second one is
        // not added.
        label->SetColor(c.ToColor());
        if (engine::Text* text = label->title.Get()) {
            auto* outline = text->GetComponent<engine::Outline>();
            if (!outline) outline = text->gameObject()->AddComponent<engine::Outline>();
            outline->enabled(true);
        }
    }
    const Self self(this);
    dialog->AddButton(Locale::t("LABEL_Yes"), DButton::Action([self, filePath](DButton*) {
                          if (self) self->_UseColorSample(filePath);
                      }));
    dialog->AddButton(Locale::t("LABEL_No"));
    dialog->Show();
}

void AppManager_ColorPicker::_UseColorSample(const std::string& filePath) {
    if (!OpenPicker()) ShowColorPicker();
    // Looked up again because ShowColorPicker may have failed to create a panel.
    TintPicker* picker = OpenPicker();
    engine::Ref<engine::Texture2D> texture = Common::GetImageByPath(filePath);
    if (picker && texture) {
        // The sample goes with the panel that shows it.
        picker->m_OwnedTextures.push_back(texture);
        if (engine::RawImage* display = picker->displayReadPixel.Get()) display->texture(texture.Get());
        picker->SetColorWithTexture(texture.Get());
    }
    // Runs whether or not the image loaded, so a sample that cannot be read still closes the
    // gallery and does not leave the camera paused.
    if (m_PauseCamportForGallery) CamportPlay();
    Drov::FileBrowserManager::HideBrowser();
}
