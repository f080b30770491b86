#pragma once

#include <functional>

#include "engine/Object.h"
#include "engine/core/Behaviour.h"

class TintSource;
namespace engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine

// The chroma-key add-on of the colour-picker panel: a strength slider with its text, the on-off and
// edit-background buttons, the key colour's swatch and the on-off state text. Its owner (the camera
// screen) sets the three callbacks; until then the buttons do nothing. The fields are set by the
// panel's template.
class ChromaKeyComponent : public engine::Behaviour {
public:
    TintSource* m_ColorPicker = nullptr;
    engine::Ref<engine::Slider> slider_Strength;
    engine::Ref<engine::Button> btn_EditBackground;
    engine::Ref<engine::Button> btn_ChromaOnOff;
    engine::Ref<engine::Text> txt_StrengthValue;
    engine::Ref<engine::Text> txt_ChromaState;
    engine::Ref<engine::Image> img_CurrentColor;
    std::function<void(engine::Slider*)> m_OnSliderStregthValueChanged;
    std::function<void()> m_OnEditBackgroundClicked;
    std::function<void()> m_OnChromaOnOffClicked;

    // Runs the owner's callback with the slider, then shows its value followed by "%".
    void OnSliderStrengthValueChanged(engine::Slider* slider);
    void EditBackgroundClicked();
    void ChromaOnOffClicked();

protected:
    void Start() override;
};
