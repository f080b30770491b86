#pragma once

#include <string>

#include "engine/render/ImageEffect.h"

// The base of every live filter on the rig's main rendering camera. The effect table hands a filter
// its identity and up to five parameter slots; the filter reads them once when it starts (before it
// first processes an image, even when that comes in the frame it was added), and a filter with live
// sliders also reads its enabled slots every frame.
class CameraFilterBase : public engine::ImageEffect {
public:
    int ID = 0;
    std::string textureFileName;
    bool enable1 = false;
    std::string name1;
    float value1 = 0, defaultValue1 = 0, minValue1 = 0, maxValue1 = 0;
    bool enable2 = false;
    std::string name2;
    float value2 = 0, defaultValue2 = 0, minValue2 = 0, maxValue2 = 0;
    bool enable3 = false;
    std::string name3;
    float value3 = 0, defaultValue3 = 0, minValue3 = 0, maxValue3 = 0;
    bool enable4 = false;
    std::string name4;
    float value4 = 0, defaultValue4 = 0, minValue4 = 0, maxValue4 = 0;
    bool enable5 = false;
    std::string name5;
    float value5 = 0, defaultValue5 = 0, minValue5 = 0, maxValue5 = 0;

    // Destroys the filter at once, not at the end of the frame: the effect table adds the next one
    // right after. Filters holding a picture drop it first.
    virtual void RemoveEffect();

    // Slot i (1 to 5): its value and whether a full table row set it.
    float SlotValue(int slot) const;
    bool SlotEnabled(int slot) const;

protected:
    void Start() override { EnsureStarted(); }
    // Runs StartFilter once.
    void EnsureStarted();
    virtual void StartFilter() {}

private:
    bool m_FilterStarted = false;
};
