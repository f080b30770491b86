#pragma once

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "ui/PresetAnimation/PresetAnimation.h"

// Class-wide labels whose text changes at every turn of the 2-second swap.
class PresetAnimation::TextToggle {
public:
    TextToggle() = delete;
    struct Sample {
        engine::Ref<engine::Text> textContentObject;
        std::vector<std::string> textS;
    };
    static inline std::vector<Sample> samples;

    static void Start(engine::Text* textContentObject, const std::string& textA, const std::string& textB);
    // Replaces the element's first sample in its place, else appends one.
    static void Start(engine::Text* textContentObject, const std::vector<std::string>& textS);
    // A null textA leaves the present text; the element goes back to opaque white.
    static void Stop(engine::Text* textContentObject, const std::string* textA);
    // One step of the swap: each label shows its string at the text index.
    static void _Step(int textIndex, float alpha);
};
