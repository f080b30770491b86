#pragma once

#include "engine/Color.h"
#include "engine/ui/Graphic.h"
#include "ui/PresetAnimation/PresetAnimation.h"

// A text's colour running between two colours and back, 0.8 s each way.
class PresetAnimation::TextColorChange {
public:
    TextColorChange() = delete;
    static void Start(engine::Graphic* textContentObject, engine::Color colorFrom, engine::Color colorTo);
    // Stops the element's tweens; the colour stays.
    static void Stop(engine::Graphic* textContentObject);
    static void Stop(engine::Graphic* textContentObject, engine::Color color);
};
