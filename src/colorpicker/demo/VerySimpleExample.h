#pragma once

#include "colorpicker/TintPicker.h"
#include "engine/core/Behaviour.h"

// The smallest host of the colour-picker panel: the picked colour paints the main camera's
// background; Escape closes the panel and Space opens a new one.
class VerySimpleExample : public engine::Behaviour {
public:
    engine::Ref<TintPicker> picker;

protected:
    void Start() override;
    void Update() override;
};
