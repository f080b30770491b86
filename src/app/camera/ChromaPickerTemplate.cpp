/*
 * Builds the camera screen's colour picker by instantiating the fitted chroma picker and adding a
 * bar of chroma-key controls to it. Register ties Build to the template name, and Build hands the
 * new picker to AddChromaBar. There the ChromaKeyComponent on the bar receives its slider, texts,
 * buttons and swatch, and reaches the picker through a PickerTintSource placed on the picker's own
 * object. The bar and the copy button are also entered in the picker's addOnComponents.
 */
#include "app/camera/ChromaPickerTemplate.h"

#include "app/camera/AppManager_ColorPicker.h"
#include "app/camera/CameraScreenParts.h"
#include "app/camera/CameraScreenStyle.h"
#include "app/camera/PickerTintSource.h"
#include "camera/filters/ChromaKeyComponent.h"
#include "colorpicker/TintPicker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "foundation/ResourcesManager/PrefabLoader.h"

namespace S = CameraScreenStyle;
using TemplateParts::UIChild;

namespace ChromaPickerTemplate {
namespace {

// The widths below and the x positions in AddChromaBar fit together. Taken from the bar's centre,
// with centred pivots, the bar runs from -500 to 500, the copy button from -495 to -385, the
// strength slider from -360 to -100, its value from -95 to 5, the on/off button from 5 to 175, its
// state from 175 to 255, the background button from 260 to 430 and the swatch from 440 to 490.
// Widening one means moving its neighbours.
constexpr engine::Vector2 kBarSize{1000, 150};
constexpr engine::Vector2 kStrengthSize{260, 60};
constexpr engine::Vector2 kValueSize{100, 60};
constexpr engine::Vector2 kBarButton{170, 90};
constexpr engine::Vector2 kCopyButton{110, 90};
constexpr engine::Vector2 kStateSize{80, 60};
constexpr engine::Vector2 kSwatchSize{50, 70};
// Just above the fitted picker's palette panel, whose top edge lies at -180 from the centre.
constexpr float kBarY = -100;
const engine::Color kBarColor{0.13f, 0.14f, 0.16f, 0.96f};
const TemplateParts::ButtonStyle kBarButtonStyle{kBarButton, S::kButton, S::kSmallCaption};
const TemplateParts::ButtonStyle kCopyStyle{kCopyButton, S::kButton, S::kSmallCaption};

// Returns the rect it was given, so a child can be created and placed in one expression.
engine::RectTransform* At(engine::RectTransform* rect, float x) {
    rect->anchoredPosition({x, 0});
    return rect;
}

DButton* BarButton(engine::Transform* bar, const std::string& name, const char* labelKey, float x,
                   const TemplateParts::ButtonStyle& style = kBarButtonStyle) {
    DButton* button = TemplateParts::AddButton(bar, name, style);
    button->rectTransform->anchoredPosition({x, 0});
    TemplateParts::Localise(TemplateParts::LabelOnTitle(button), labelKey);
    return button;
}

void AddChromaBar(TintPicker& picker, engine::Transform* container) {
    engine::RectTransform* bar = UIChild(container, "ChromaKey_AddOn", kBarSize);
    // With a centred pivot the 150-high bar spans -175 to -25, which leaves 5 units above the
    // palette's edge at -180.
    bar->anchoredPosition({0, kBarY});
    TemplateParts::Fill(bar, kBarColor);
    auto* chroma = bar->gameObject()->AddComponent<ChromaKeyComponent>();
    auto* source = picker.gameObject()->AddComponent<PickerTintSource>();
    // The source is pointed at the picker before the chroma component gets hold of it.
    source->m_Picker = &picker;
    chroma->m_ColorPicker = source;

    // The hex text's copy button is an add-on of its own, found by its name.
    DButton* copy = BarButton(bar, "Hex - Copy Button", "LABEL_HexCopy", -440, kCopyStyle);
    picker.addOnComponents.emplace_back(copy->gameObject());
    // The strength runs from 0 to 100. No callback is passed, as the chroma component is given the
    // engine slider itself; the DSlider still follows each change.
    DSlider* strength = CameraScreenParts::AddSlider(bar, "Slider_Strength", kStrengthSize, 0, 100, {});
    At(static_cast<engine::RectTransform*>(strength->transform()), -230);
    chroma->slider_Strength = strength->m_Slider;
    chroma->txt_StrengthValue = CameraScreenParts::AddCaption(bar, "Txt_StrengthValue", kValueSize, S::kSmallCaption);
    At(chroma->txt_StrengthValue->rectTransform(), -45);
    DButton* onOff = BarButton(bar, "Btn_ChromaOnOff", "LABEL_ChromaKey", 90);
    chroma->btn_ChromaOnOff = onOff->GetComponent<engine::Button>();
    chroma->txt_ChromaState = CameraScreenParts::AddCaption(bar, "Txt_ChromaState", kStateSize, S::kSmallCaption);
    At(chroma->txt_ChromaState->rectTransform(), 215);
    DButton* editBackground = BarButton(bar, "Btn_EditBackground", "LABEL_ChromaBackground", 345);
    chroma->btn_EditBackground = editBackground->GetComponent<engine::Button>();
    engine::RectTransform* swatch = At(UIChild(bar, "Img_CurrentColor", kSwatchSize), 465);
    chroma->img_CurrentColor = TemplateParts::Fill(swatch, engine::Color::white());
    picker.addOnComponents.emplace_back(bar->gameObject());
}

// Gives an empty reference if the fitted template can't be loaded. An instance without a
// TintPicker is returned as it is, neither renamed nor given the bar.
engine::Ref<engine::GameObject> Build() {
    using ResourcesManager::PrefabLoader;
    const engine::Template* fitted = engine::Resources::Load(PrefabLoader::PathOf(PrefabLoader::ID::TintPickerUGUI_Chroma_AutoFit_Prefab));
    if (!fitted) return {};
    engine::Ref<engine::GameObject> root = engine::Instantiate(fitted);
    auto* picker = root ? root->GetComponent<TintPicker>() : nullptr;
    if (!picker) return root;
    root->Name(AppManager_ColorPicker::kColorPickerTemplate);
    // The bar goes into the picker's container, or directly under the root if the picker has none.
    AddChromaBar(*picker, picker->containerT ? picker->containerT.Get() : root->transform());
    return root;
}

}  // namespace

void Register() {
    // Build itself is passed, not a finished picker, so the fitted template has to be loadable by
    // the time Build runs.
    engine::Resources::Register(std::string("Prefabs/") + AppManager_ColorPicker::kColorPickerTemplate, Build);
}

}  // namespace ChromaPickerTemplate
