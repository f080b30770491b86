#pragma once

#include "colorpicker/screen/ColorPickCover.h"

// The colour-pick screen's way to the app's start cover: it builds the cover with the app's title
// and studio line and sets the cover's flags on StartGreetingCover::Instance.
class StartGreetingPickCover : public ColorPickCover {
public:
    void Show(engine::Transform* parent) override;
    void SetLabelsReady() override;
    void SetCameraReady() override;
};
