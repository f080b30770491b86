/*
 * Runs the colour-picker demonstration: it reads the switches, opens a panel with those options
 * and paints the picked colour on a text and two swatches. ShowColorPicker is the way in, from a
 * button or the Space key, and the panel reports back through callbacks that test their reference
 * to this object first. The opening buttons are hidden while a panel is up.
 */
#include "colorpicker/demo/AppManager_TKP.h"

#include "engine/Debug.h"
#include "engine/input/Screen.h"
#include "foundation/UnifyInputUtil.h"

using Drov::Util::UnifyInputUtil;

// Fixes the width and derives the height from the screen's proportions: 2340 x 1080 gives about
// 1920 x 886, and 1080 x 2400 stays as it is. A square screen counts as portrait. The width must
// not be zero.
engine::Vector2 AppManager_TKP::ReferenceSizeFor(int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return width > height ? engine::Vector2{1920, h * 1920 / w} : engine::Vector2{1080, h * 1080 / w};
}

void AppManager_TKP::Awake() {
    Instance = this;
    if (m_MainCanvasScaler) m_MainCanvasScaler->referenceResolution(ReferenceSizeFor(engine::Screen::width(), engine::Screen::height()));
}

void AppManager_TKP::_CheckSettings() {
    // If several are on, the last one wins; if none is, the earlier index stays.
    for (std::size_t i = 0; i < tog_ColorSpaces.size(); ++i)
        if (tog_ColorSpaces[i] && tog_ColorSpaces[i]->isOn()) paletteTextureIndex = static_cast<int>(i);
    if (tog_Alpha) hasAlpha = tog_Alpha->isOn();
    if (tog_Dropper) hasPickerRect = tog_Dropper->isOn();
    if (tog_Draggable) isDraggable = tog_Draggable->isOn();
    gradientType = hasAlpha ? TintPicker::GradientBarUsage::ColorGradient : TintPicker::GradientBarUsage::ColorGradient_NoAlpha;
}

void AppManager_TKP::SetBasicUIVisible(bool visible) {
    for (auto& button : btn_Pickers)
        if (button) button->gameObject()->SetActive(visible);
}

void AppManager_TKP::ShowColorPicker(const std::string& templateName) {
    _CheckSettings();
    TintPicker* created = TintPicker::Create(templateName);
    // On failure the earlier picker is kept and the buttons stay visible.
    if (!created) return;
    picker = created;
    engine::Ref<AppManager_TKP> self(this);
    created->ToggleDraggable(isDraggable);
    created->Setup(gradientType, hasPickerRect, [self] {
        if (self) self->SetBasicUIVisible(true);
    });
    created->ChangePaletteColorTexture(paletteTextureIndex);
    SetBasicUIVisible(false);
    created->SetPanelPosition(0, -900);
    created->SetPickerRectPosition(0, 420);
    created->SetOnColorChangeCallback([self](engine::Color c) {
        if (self) self->_OnColorChange(c);
    });
    created->SetOnPickedSampleTextureCallback([self](engine::Texture2D* texture, engine::Color c) {
        if (!self) return;
        self->_OnPickedSampleTexture(texture);
        self->_OnColorChange(c);
    });
    created->SetScaleByCanvasSize(PickerCanvasSizeFor(engine::Screen::width(), engine::Screen::height()));
}

void AppManager_TKP::_OnColorChange(engine::Color color) {
    if (text) text->color(color);
    if (cubeRenderer1) cubeRenderer1->color(color);
    if (cubeRenderer2) cubeRenderer2->color(color);
}

void AppManager_TKP::_OnPickedSampleTexture(engine::Texture2D* texture) {
    // Stored even when null, which clears the previous sample.
    texture2d = texture;
    if (texture)
        engine::Debug::Log("(TKP Demo) texture2d size: " + std::to_string(texture->width()) + " x " + std::to_string(texture->height()));
}

void AppManager_TKP::Update() {
    if (picker && UnifyInputUtil::GetKeyDown(engine::KeyCode::Escape)) {
        engine::Debug::Log("Pressed Escape to close picker.");
        picker->Close();
        // Cleared at once so that a later Space can open a new panel.
        picker = {};
    } else if (!picker && UnifyInputUtil::GetKeyDown(engine::KeyCode::Space)) {
        ShowColorPicker("TintPickerUGUI_Prefab");
    }
}
