#pragma once

#include <vector>

#include "engine/ui/Image.h"
#include "ui/PresetAnimation/PresetAnimation.h"

// Class-wide image sets shown in turn by the 2-second swap: set 1 in its state 1, set 2 in state 2.
class PresetAnimation::ImageShareColor {
public:
    ImageShareColor() = delete;
    static inline std::vector<engine::Ref<engine::Image>> material1_Images;
    static inline std::vector<engine::Ref<engine::Image>> material2_Images;

    // Into set 1 (once), out of set 2.
    static void AddToSet1(engine::Image* image);
    static void AddToSet2(engine::Image* image);
    // Opaque white and out of both sets.
    static void Remove(engine::Image* image);
};
