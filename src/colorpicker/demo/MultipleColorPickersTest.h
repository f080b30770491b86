#pragma once

#include <vector>

#include "colorpicker/TintPicker.h"
#include "engine/core/Behaviour.h"

// One of several compact colour-picker panels on one screen, each made when its object is
// enabled; each press belongs to the panel it started on.
class MultipleColorPickersTest : public engine::Behaviour {
public:
    int colorSpaceTextureIndex = 0;
    std::vector<engine::Ref<engine::Texture2D>> textures;
    int panelWidth = -1;
    float scale = 0.8f;
    TintPicker::GradientBarUsage gradientBarUsage = TintPicker::GradientBarUsage::ColorGradient;
    bool hasDropper = false;
    engine::Ref<TintPicker> picker;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void CreatePicker();
};
