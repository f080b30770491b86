// The camera screen's live-effect controls: the on/off switch with its captions and icons, the two
// effect sliders and the previous/next buttons, the lock while a GIF records, the effect name, and
// the value toast other components show values in.
#include <cmath>
#include <string>

#include "app/camera/AppManager_ColorPicker.h"
#include "app/camera/CameraScreenStyle.h"
#include "app/camera/TouchManager.h"
#include "camera/LenscoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "foundation/Locale.h"
#include "gifcapture/GifPanel.h"
#include "ui/DBubbleMessage.h"
#include "ui/Tween.h"

namespace S = CameraScreenStyle;

namespace {

// The parent is switched and not the button itself, so whatever else sits under that parent
// appears and disappears with it.
void ShowParentOf(engine::Button* button, bool visible) {
    if (button && button->transform()->parent()) button->transform()->parent()->gameObject()->SetActive(visible);
}

// Red, green and blue are carried over, so fading doesn't disturb the text's color. The text must
// not be null.
void SetAlpha(engine::Text* text, float alpha) {
    engine::Color c = text->color();
    text->color({c.r, c.g, c.b, alpha});
}

}  // namespace

// Either recorder counts: the touch router's, if there is one, or the GIF panel's.
bool AppManager_ColorPicker::IsGifRecording() const {
    const TouchManager* router = TouchManager::Instance();
    return (router && router->IsGIFRecording()) || GifPanel::IsGifRecording();
}

// Returns true when the effect must not be switched now. The answer doesn't depend on whether a
// bubble was shown.
bool AppManager_ColorPicker::CheckGIFRecordingForEffectSwitch() {
    if (!IsGifRecording()) return false;
    const float now = engine::Time::time();
    // Repeated attempts are still refused but stay silent until the interval has passed. With an
    // interval of 3 seconds, a refusal at 10 shows the bubble, one at 12 doesn't and one at 14
    // does.
    if (now > nextBubbleMessageTime) {
        nextBubbleMessageTime = now + kRecordingToastInterval;
        DBubbleMessage::ShowBubble(Locale::t("LABEL_16"), transform(), S::kRecordingToastTime, S::kRecordingToastWidth);
    }
    return true;
}

// Flips the current state unforced, so it does nothing but warn while a GIF records.
void AppManager_ColorPicker::SwitchOnOffEffect() { SwitchOnOffEffect(!effectEnabled, false); }

// With forceOnOff the recording check is skipped altogether, including its bubble. A refused call
// returns before effectEnabled changes, so the state, the controls and the manager stay in
// agreement.
void AppManager_ColorPicker::SwitchOnOffEffect(bool isON, bool forceOnOff) {
    if (!forceOnOff && CheckGIFRecordingForEffectSwitch()) return;
    effectEnabled = isON;
    ShowParentOf(btn_PrevEffect.Get(), effectEnabled);
    ShowParentOf(btn_NextEffect.Get(), effectEnabled);
    if (slider_Effect_Top) slider_Effect_Top->gameObject()->SetActive(effectEnabled);
    _EffectOnOff(effectEnabled);
    ApplyEffectState();
}

// Redraws captions and icons from effectEnabled without changing it, so it can be called again
// after a new text or icon has been put in place.
void AppManager_ColorPicker::ApplyEffectState() {
    std::string caption = Locale::t(effectEnabled ? "LABEL_133" : "LABEL_134");
    // An empty translation falls back to fixed English, so the button is not left without a
    // caption.
    if (caption.empty()) caption = effectEnabled ? "Effect ON" : "Effect OFF";
    for (const auto& text : effectStateTexts)
        if (text) text->text(caption);
    for (const auto& icon : effectStateIcons) {
        if (!icon) continue;
        icon->color(effectEnabled ? S::kEffectOnIcon : ThemeMainColor());
        // The toggle sits on the icon's parent, and an icon whose parent has none just gets its
        // color.
        if (engine::Transform* parent = icon->transform()->parent())
            if (auto* toggle = parent->gameObject()->GetComponent<DToggle>()) toggle->SetToggle(effectEnabled);
        if (effectIconGlow) effectIconGlow->SetActive(effectEnabled);
    }
}

void AppManager_ColorPicker::_EffectOnOff(bool isOn) {
    if (LenscoreManager* rig = lenscoreManager()) rig->EffectOnOff(isOn);
}

// Sets both sliders to run from 0 to total, with the start position shared with the manager.
// OnSliderEffectChange ignores a value equal to the manager's index, which is why the manager has
// to be set before the sliders.
void AppManager_ColorPicker::SetupEffectSlider(int total) {
    // The rig's position first, so that moving the sliders there is no choice of the user's.
    if (_lenscoreManager) _lenscoreManager->SetEffectIndex(kInitialEffectPosition);
    for (DSlider* slider : {slider_Effect.Get(), slider_Effect_Top.Get()}) {
        if (!slider || !slider->m_Slider) continue;
        // Setting the range moves the value; that move is no user's and makes no sound.
        const std::string sound = slider->m_OnValueChangeAudioId;
        slider->m_OnValueChangeAudioId = "";
        slider->m_Slider->minValue(0);
        slider->m_Slider->maxValue(static_cast<float>(total));
        slider->SetValue(kInitialEffectPosition);
        slider->m_OnValueChangeAudioId = sound;
    }
    // This flips effectEnabled rather than setting a fixed state, so the outcome depends on its
    // value before the call, and a recording GIF blocks it.
    SwitchOnOffEffect();
}

// Brings the top slider in line with a position chosen elsewhere. Setting it without notification
// keeps the move from coming back as a change by the user.
void AppManager_ColorPicker::SetEffectSliderValue(int position) {
    if (slider_Effect_Top && slider_Effect_Top->m_Slider)
        slider_Effect_Top->m_Slider->SetValueWithoutNotify(static_cast<float>(position));
}

void AppManager_ColorPicker::OnSliderEffectChange(DSlider* slider) {
    if (!slider || !_lenscoreManager) return;
    const float v = slider->GetValue();
    // A slider that merely reports the position the manager already holds is no new choice, so no
    // toast appears and the effect isn't set again.
    if (v == static_cast<float>(_lenscoreManager->m_EffectIndex)) return;
    _settingEffect = true;
    _showValueTimeFlag = kSliderToastTime;
    // The cast drops the fraction, so 3.7 selects position 3; with a total of 20 the toast reads
    // "3 / 20".
    const int position = static_cast<int>(v);
    if (text_ShowValue) text_ShowValue->text(std::to_string(position) + " / " + std::to_string(_lenscoreManager->m_EffectTotal));
    _lenscoreManager->m_EffectIndex = position;
}

void AppManager_ColorPicker::NextEffect() {
    if (LenscoreManager* rig = lenscoreManager()) rig->NextEffect();
}

void AppManager_ColorPicker::PreviousEffect() {
    if (LenscoreManager* rig = lenscoreManager()) rig->PreviousEffect();
}

// Shows the name in a banner that fades in, fades out and then hides itself. Position 0 shows the
// bare name, while position 3 of 20 adds " (3/20)".
void AppManager_ColorPicker::ShowEffectName(const std::string& effectName, int effectID) {
    if (!text_EffectName) return;
    std::string text = effectName;
    if (_lenscoreManager && _lenscoreManager->m_EffectIndex != 0)
        text += " (" + std::to_string(_lenscoreManager->m_EffectIndex) + "/" +
                std::to_string(_lenscoreManager->m_EffectTotal) + ")";
    text_EffectName->text(text);
    engine::GameObject* nameObject = text_EffectName->gameObject();
    engine::GameObject* banner = text_EffectName->transform()->parent()->gameObject();
    banner->SetActive(true);
    SetAlpha(text_EffectName.Get(), 0);
    // Running fades of an earlier name are stopped first, as two tweens would otherwise write the
    // same alpha at once.
    engine::TweenEngine::StopAll(nameObject);
    engine::Ref<engine::Text> name(text_EffectName.Get());
    engine::Ref<engine::GameObject> bannerRef(banner);
    // The tween's 0 to 1 is scaled by kEffectNameMaxAlpha, the strongest alpha the name reaches.
    // The Ref covers a text destroyed during the fade.
    auto setAlpha = [name](float v) {
        if (name) SetAlpha(name.Get(), S::kEffectNameMaxAlpha * v);
    };
    // The fade-out is started from the fade-in's completion, so the two can't overlap, and the
    // banner is hidden when the second one ends.
    Tween::ValueTo(nameObject, 0.0f, 1.0f, S::kEffectNameFade, setAlpha, [name, bannerRef, setAlpha] {
        if (!name) return;
        Tween::ValueTo(name->gameObject(), 1.0f, 0.0f, S::kEffectNameFade, setAlpha,
                       [bannerRef] {
                           if (bannerRef) bannerRef->SetActive(false);
                       },
                       S::kEffectNameHold);
    });
}

// Locks or frees the controls without touching effectEnabled. Freeing them while the effect is off
// turns the captions white again but keeps the buttons and the slider hidden.
void AppManager_ColorPicker::SetEffectControl(bool enableControl) {
    const bool visible = enableControl && effectEnabled;
    ShowParentOf(btn_PrevEffect.Get(), visible);
    ShowParentOf(btn_NextEffect.Get(), visible);
    if (slider_Effect_Top) slider_Effect_Top->gameObject()->SetActive(visible);
    for (const auto& text : effectStateTexts)
        if (text) text->color(enableControl ? engine::Color::white() : S::kDisabledCaptionGrey);
}

// An index outside the list is ignored, and the list isn't enlarged. The new text keeps its own
// wording until ApplyEffectState runs.
void AppManager_ColorPicker::SetEffectStateText(int index, engine::Text* text) {
    if (index >= 0 && index < static_cast<int>(effectStateTexts.size())) effectStateTexts[index] = text;
}

void AppManager_ColorPicker::SetEffectStateIcon(int index, engine::Image* image) {
    if (index >= 0 && index < static_cast<int>(effectStateIcons.size())) effectStateIcons[index] = image;
}

// The time is stored even without a text to write to, and it replaces what was left from an
// earlier toast.
void AppManager_ColorPicker::SetShowValueMessage(const std::string& message, float time) {
    _showValueTimeFlag = time;
    if (text_ShowValue) text_ShowValue->text(message);
}
