// The camera screen's controls on the main canvas: the save-ratio masks, the top bar (torch, flash,
// self-timer, camera caption), the bottom bar (thumbnail, shutter, switch camera, effect and GIF
// buttons), zoom and exposure, the live-effect controls and the screen's toasts.
#include "app/camera/AppManager_ColorPicker.h"
#include "app/camera/CameraScreenParts.h"
#include "app/camera/CameraScreenStyle.h"
#include "camera/CameraStatusNotice.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace S = CameraScreenStyle;
using namespace TemplateParts;

namespace CameraScreenParts {

namespace {

using Manager = engine::Ref<AppManager_ColorPicker>;

// Runs a manager operation from a control, once the manager still exists.
template <class F>
std::function<void()> On(AppManager_ColorPicker& manager, F action) {
    // The Ref is tested at each tap, so a control that outlives the manager does nothing. The
    // action gets the manager as its argument, which is why the callers' lambdas capture nothing.
    return [self = Manager(&manager), action] {
        if (self) action(*self);
    };
}

// Both vertical anchors and the pivot sit on the same edge, 1 for the top and 0 for the bottom, so
// the bar grows inwards from it by its height. The horizontal anchors run from 0 to 1 with a size
// delta of 0, so the width follows the parent.
engine::RectTransform* Bar(engine::RectTransform* parent, const std::string& name, float height, bool top) {
    engine::RectTransform* bar = UIChild(parent, name);
    bar->anchorMin({0, top ? 1.0f : 0.0f});
    bar->anchorMax({1, top ? 1.0f : 0.0f});
    bar->pivot({0.5f, top ? 1.0f : 0.0f});
    bar->sizeDelta({0, height});
    Fill(bar, S::kBar)->raycastTarget(false);
    return bar;
}

// The container has the fixed reference size and the masks stretch to fill it. The manager's A and
// B fields are read back by child index, so the masks must stay the container's first two
// children, in that order.
void BuildMasks(engine::RectTransform* canvas, AppManager_ColorPicker& manager) {
    engine::RectTransform* container = UIChild(canvas, "DisplayRegionMaskContainer", S::kReferenceResolution);
    manager.displayRegionMaskContainer = container->gameObject();
    for (const char* name : {"DisplayRegionMaskA", "DisplayRegionMaskB"}) {
        engine::RectTransform* mask = UIChild(container, name);
        Stretch(mask);
        Fill(mask, S::kMask)->raycastTarget(false);
        mask->gameObject()->SetActive(false);
    }
    manager.displayRegionMaskA = container->GetChild(0)->gameObject();
    manager.displayRegionMaskB = container->GetChild(1)->gameObject();
}

void BuildTopBar(engine::RectTransform* major, AppManager_ColorPicker& manager) {
    engine::RectTransform* bar = Bar(major, "TopBar", S::kTopBarHeight, true);
    float x = S::kTopFirstX;
    // Captures x by reference and moves it on one step after each button, so the order of the
    // calls is the order from left to right.
    auto place = [&](const IconButton& made) {
        Pin(made.button->rectTransform.Get(), {0, 1}, {x, S::kTopButtonY});
        made.button->rectTransform->pivot({0.5f, 0.5f});
        x += S::kTopButtonStep;
    };
    IconButton torch = AddIconButton(bar, "Btn_Torch", S::kTopButton, On(manager, [](auto& m) { m.SwitchTorch(); }));
    place(torch);
    manager.image_Led = torch.icon;
    manager.text_LED = torch.caption;
    IconButton flash = AddIconButton(bar, "Btn_Flash", S::kTopButton, On(manager, [](auto& m) { m.SwitchFlashMode(); }));
    place(flash);
    manager.image_Flash = flash.icon;
    manager.text_FlashMode = flash.caption;
    // Built with an empty action, because the real one needs the caption, which exists only once
    // AddIconButton has returned.
    IconButton timer = AddIconButton(bar, "Btn_Timer", S::kTopButton, {});
    place(timer);
    timer.caption->text("0 S");
    engine::Ref<engine::Text> timerCaption(timer.caption);
    timer.button->SetOnClickAction([self = Manager(&manager), timerCaption](DButton*) {
        if (self) self->SetTakePhotoTimer(timerCaption.Get());
    });
    engine::Text* camera = AddCaption(bar, "Text_Camera", S::kCameraCaptionSize, S::kCameraCaption);
    // After three buttons x is kTopFirstX + 3 * kTopButtonStep. The pivot goes to the left edge,
    // so the caption starts at that point and is not centred on it.
    Pin(camera->rectTransform(), {0, 1}, {x, S::kTopButtonY});
    camera->rectTransform()->pivot({0, 0.5f});
    manager.text_Camera = camera;
}

void BuildBottomBar(engine::RectTransform* canvas, engine::RectTransform* major, AppManager_ColorPicker& manager) {
    engine::RectTransform* bar = Bar(major, "BottomBar", S::kBottomBarHeight, false);

    // The thumbnail button: the border, the last photo over it.
    DButton* gallery = AddButton(bar, "Btn_LastThumbnail", {S::kSideButton, S::kButton, S::kSmallCaption});
    Pin(gallery->rectTransform.Get(), {0.5f, 0}, {-S::kSideButtonX, S::kBottomRowY});
    gallery->rectTransform->pivot({0.5f, 0.5f});
    gallery->onClickAudioId = "";
    engine::RectTransform* border = UIChild(gallery->rectTransform.Get(), "Img_LastThumbnailBorder", S::kThumbnailFrame);
    manager.img_LastThumbnailBorder = Fill(border, S::kThumbnailBorder);
    manager.img_LastThumbnailBorder->raycastTarget(false);
    // Nested in the border and so drawn over it; being 4 units smaller each way, it leaves part of
    // the border visible. Neither image is a raycast target, which leaves the tap to the button.
    engine::RectTransform* thumbnail = UIChild(border, "Img_LastSavedPhotoThumbnail", S::kThumbnailFrame - engine::Vector2{4, 4});
    manager.img_LastSavedPhotoThumbnail = Fill(thumbnail, S::kButton);
    manager.img_LastSavedPhotoThumbnail->raycastTarget(false);

    IconButton switchCamera =
        AddIconButton(bar, "Btn_SwitchCamera", S::kSideButton, On(manager, [](auto& m) { m.SwitchCamera(); }));
    Pin(switchCamera.button->rectTransform.Get(), {0.5f, 0}, {S::kSideButtonX, S::kBottomRowY});
    switchCamera.button->rectTransform->pivot({0.5f, 0.5f});
    Localise(LabelOnTitle(switchCamera.button), "LABEL_SwitchCamera");
    manager.image_SwitchCamera = switchCamera.icon;
    manager.text_SwitchCamera = switchCamera.caption;

    // The effect switch and the GIF hub; the touch router runs their taps by name.
    IconButton effect = AddIconButton(bar, "Btn_Effect", S::kSmallButton, {});
    Pin(effect.button->rectTransform.Get(), {0.5f, 0}, {S::kEffectButtonX, S::kSmallRowY});
    effect.button->rectTransform->pivot({0.5f, 0.5f});
    effect.button->onClickAudioId = "";
    engine::RectTransform* glow = UIChild(effect.button->rectTransform.Get(), "EffectIconGlow", S::kGlowSize);
    Fill(glow, S::kEffectGlow)->raycastTarget(false);
    // The glow is created after the icon and caption and would be drawn over them; as the first
    // sibling it lies behind.
    glow->SetAsFirstSibling();
    manager.effectIconGlow = glow->gameObject();
    // On an empty list the screen's own icon becomes slot 0, and the resize below adds slots 1 to
    // 4 with no image. The order matters: appended after the resize, the icon would land in slot
    // 5. The list of texts is not resized.
    manager.effectStateIcons.emplace_back(effect.icon);
    manager.effectStateTexts.emplace_back(effect.caption);
    // Slots the GIF recorder and the photos-to-GIF panels fill with their own effect toggles.
    manager.effectStateIcons.resize(5);

    IconButton gif = AddIconButton(bar, "Btn_RecordGIF", S::kSmallButton, {});
    Pin(gif.button->rectTransform.Get(), {0.5f, 0}, {S::kGifButtonX, S::kSmallRowY});
    gif.button->rectTransform->pivot({0.5f, 0.5f});
    gif.button->onClickAudioId = "";
    gif.caption->text("GIF");

    // The shutter stays outside the major controls: the photo preview hides those.
    engine::RectTransform* ring = UIChild(canvas, "ShutterRing", S::kShutterRingSize);
    Pin(ring, {0.5f, 0}, {0, S::kBottomRowY});
    ring->pivot({0.5f, 0.5f});
    Fill(ring, S::kShutterRing)->raycastTarget(false);
    engine::RectTransform* shutter = UIChild(ring, "Btn_TakePhoto", S::kShutterSize);
    Fill(shutter, S::kShutter);
    // The manager keeps the ring, which is the shutter's parent, so switching this one object off
    // hides both.
    manager.m_TakePhotoGO = ring->gameObject();
}

void BuildSideSliders(engine::RectTransform* major, AppManager_ColorPicker& manager) {
    Manager self(&manager);
    struct Entry {
        const char* name;
        float y;
        float start;
        void (AppManager_ColorPicker::*onChange)(engine::Slider*);
    };
    for (const Entry& entry : {Entry{"Slider_Zoom", S::kZoomSliderY, 0, &AppManager_ColorPicker::OnSliderZoomChange},
                               Entry{"Slider_ExposureBias", S::kExposureSliderY, 50,
                                     &AppManager_ColorPicker::OnSliderExposureBiasChange}}) {
        DSlider* slider = AddSlider(major, entry.name, S::kSideSlider, 0, 100, {});
        // Both sliders run from 0 to 100; zoom starts at the low end and exposure bias at 50, the
        // middle. The value is set without notifying and before the listener is attached, so
        // building the screen does not call the manager's handlers.
        slider->m_Slider->SetValueWithoutNotify(entry.start);
        // The handlers want the slider and not the float that the event carries, so the closure
        // holds a Ref to it.
        slider->m_Slider->onValueChanged().AddListener([self, onChange = entry.onChange, control = engine::Ref<engine::Slider>(slider->m_Slider.Get())](float) {
            if (self && control) ((*self).*onChange)(control.Get());
        });
        engine::RectTransform* rect = static_cast<engine::RectTransform*>(slider->m_Slider->transform());
        Pin(rect, {1, 0.5f}, {S::kSideSliderX, entry.y});
        rect->pivot({0.5f, 0.5f});
        // A quarter turn stands the horizontal slider upright, so its width in kSideSlider becomes
        // its height on screen.
        rect->localEulerAngles({0, 0, 90});
    }
}

void BuildToasts(engine::RectTransform* canvas, AppManager_ColorPicker& manager) {
    engine::Text* value = AddCaption(canvas, "Text_ShowValue", S::kValueToastSize, S::kValueToast);
    value->rectTransform()->anchoredPosition({0, S::kValueToastY});
    value->gameObject()->SetActive(false);
    manager.text_ShowValue = value;
    engine::Text* timer = AddCaption(canvas, "Text_TimerValue", S::kTimerSize, S::kTimerDigits);
    timer->gameObject()->SetActive(false);
    manager.text_TimerValue = timer;
    engine::Text* status = AddCaption(canvas, "Text_CameraStatus", S::kStatusSize, S::kStatusText);
    status->gameObject()->SetActive(false);
    // The notice sits on the container and not on its text, so switching the text off does not
    // switch the component off with it.
    auto* notice = canvas->gameObject()->AddComponent<CameraStatusNotice>();
    notice->m_Message = status;
    manager.m_CameraStatus = notice;
}

}  // namespace

// The masks come first, so later siblings are drawn over them. What is put on canvas and not under
// the major container, such as the shutter and the toasts, stays when that container is hidden.
void BuildCameraControls(engine::RectTransform* canvas, AppManager_ColorPicker& manager) {
    BuildMasks(canvas, manager);
    engine::RectTransform* major = UIChild(canvas, "MajorUIContainer");
    Stretch(major);
    manager.majorUIContainer = major->gameObject();
    BuildTopBar(major, manager);
    BuildBottomBar(canvas, major, manager);
    BuildSideSliders(major, manager);
    BuildToasts(canvas, manager);
}

void BuildEffectControls(engine::RectTransform* canvas, AppManager_ColorPicker& manager) {
    Manager self(&manager);
    struct Arrow {
        const char* container;
        const char* name;
        const char* glyph;
        float anchorX;
        float x;
        void (AppManager_ColorPicker::*step)();
    };
    // The arrows mirror each other: kArrowX in from the left edge at anchor 0, -kArrowX from the
    // right edge at anchor 1. The step pointer also picks the manager field for the button, so an
    // entry with any other step would overwrite btn_NextEffect.
    for (const Arrow& arrow : {Arrow{"PrevEffect", "Btn_PrevEffect", "<", 0, S::kArrowX, &AppManager_ColorPicker::PreviousEffect},
                               Arrow{"NextEffect", "Btn_NextEffect", ">", 1, -S::kArrowX, &AppManager_ColorPicker::NextEffect}}) {
        engine::RectTransform* holder = UIChild(canvas, arrow.container, S::kArrowButton);
        Pin(holder, {arrow.anchorX, 0.5f}, {arrow.x, 0});
        holder->pivot({0.5f, 0.5f});
        DButton* button = AddButton(holder, arrow.name, {S::kArrowButton, S::kButton, S::kArrowGlyph});
        button->title->text(arrow.glyph);
        button->SetOnClickAction([self, step = arrow.step](DButton*) {
            if (self) ((*self).*step)();
        });
        (arrow.step == &AppManager_ColorPicker::PreviousEffect ? manager.btn_PrevEffect : manager.btn_NextEffect) =
            button->GetComponent<engine::Button>();
    }
    // Makes the handler for either effect slider. It passes on the captured DSlider and ignores
    // its own argument, which is why the listeners below call it with nullptr.
    auto onEffectSlider = [self](DSlider* slider) {
        return [self, slider = engine::Ref<DSlider>(slider)](engine::Slider*) {
            if (self && slider) self->OnSliderEffectChange(slider.Get());
        };
    };
    // Anchored to the bottom edge of canvas, outside the major container, so hiding the major
    // controls does not hide it.
    DSlider* top = AddSlider(canvas, "Slider_Effect_Top", S::kEffectSliderTop, 0, 1, {});
    Pin(static_cast<engine::RectTransform*>(top->m_Slider->transform()), {0.5f, 0}, {0, S::kEffectSliderTopY});
    top->m_Slider->onValueChanged().AddListener([handler = onEffectSlider(top)](float) { handler(nullptr); });
    manager.slider_Effect_Top = top;
    // Hidden together with the major controls, and needs BuildCameraControls to have run. The
    // offset is the top bar's height plus one slider height: a bar of 100 and a slider of 40, say,
    // give -140.
    DSlider* inMenu = AddSlider(manager.majorUIContainer->transform(), "Slider_Effect", S::kEffectSlider, 0, 1, {});
    Pin(static_cast<engine::RectTransform*>(inMenu->m_Slider->transform()), {0.5f, 1}, {0, -S::kTopBarHeight - S::kEffectSlider.y});
    inMenu->m_Slider->onValueChanged().AddListener([handler = onEffectSlider(inMenu)](float) { handler(nullptr); });
    manager.slider_Effect = inMenu;

    engine::RectTransform* banner = UIChild(canvas, "EffectNameBanner", S::kNameBannerSize);
    Pin(banner, {0.5f, 1}, {0, S::kNameBannerY});
    Fill(banner, S::kNameBanner)->raycastTarget(false);
    engine::Text* name = AddCaption(banner, "Text_EffectName", S::kNameBannerSize, S::kEffectName);
    manager.text_EffectName = name;
}

}  // namespace CameraScreenParts
