#pragma once

#include "engine/Color.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/RawImage.h"

namespace Rastel {

// A hue strip and a saturation/brightness square for a colour choice, shown in raw images.
class HSBComponent : public engine::Behaviour {
public:
    // Hue from 0 at the bottom row to 1 at the top row, fully saturated and bright.
    void SetHueSlider();
    // White to m_Color across, darkened to black towards the bottom.
    void SetGradientImage();
    void SetGradientImage(engine::Color color, engine::RawImage* rawImage, int width, int height);

    // Fully saturated, full-value colour of a hue from 0 to 1.
    static engine::Color HueColor(float hue);

    bool m_HasHueSlider = true;
    engine::Ref<engine::RawImage> m_HueImage;
    int m_HueWidth = 32;
    int m_HueHeight = 360;
    engine::Ref<engine::RawImage> m_GradientImage;
    int m_GradientWidth = 360;
    int m_GradientHeight = 360;
    engine::Color m_Color = engine::Color::red();
    bool m_OnStart = false;
    bool m_OnEnable = false;

protected:
    void OnEnable() override;
    void Start() override;

private:
    void Build();
};

}  // namespace Rastel
