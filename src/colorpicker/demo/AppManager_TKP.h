#pragma once

#include <string>
#include <vector>

#include "colorpicker/TintPicker.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

// The colour-picker demonstration: buttons open a panel from a chosen template with the options
// the switches set, and the picked colour paints a text and two swatches.
class AppManager_TKP : public engine::Behaviour {
public:
    static inline engine::Ref<AppManager_TKP> Instance;

    engine::Ref<engine::CanvasScaler> m_MainCanvasScaler;
    engine::Ref<engine::Transform> m_ComponentContainer;
    std::vector<engine::Ref<engine::Button>> btn_Pickers;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> cubeRenderer1;
    engine::Ref<engine::Image> cubeRenderer2;
    engine::Ref<engine::Toggle> tog_Alpha;
    engine::Ref<engine::Toggle> tog_Dropper;
    engine::Ref<engine::Toggle> tog_Draggable;
    std::vector<engine::Ref<engine::Toggle>> tog_ColorSpaces;
    int paletteTextureIndex = 0;
    bool hasAlpha = false;
    bool hasPickerRect = true;
    bool isDraggable = false;
    TintPicker::GradientBarUsage gradientType = TintPicker::GradientBarUsage::AlphaGradient;
    engine::Ref<TintPicker> picker;
    engine::Ref<engine::Texture2D> texture2d;

    // The scaler's reference size for a screen of that size.
    static engine::Vector2 ReferenceSizeFor(int width, int height);
    // The panel's scale size for a screen of that size.
    static int PickerCanvasSizeFor(int width, int height) { return width > height ? 1280 : 1920; }

    void ShowColorPicker(const std::string& templateName);
    void SetBasicUIVisible(bool visible);
    void _CheckSettings();
    void _OnColorChange(engine::Color color);
    void _OnPickedSampleTexture(engine::Texture2D* texture);

protected:
    void Awake() override;
    void Update() override;
};
