#pragma once

#include "camera/filters/TintSource.h"
#include "engine/Object.h"
#include "engine/core/Behaviour.h"

class TintPicker;

// The colour picker as the chroma-key add-on reads it: lives on the picker's object, so it goes
// with the panel the add-on belongs to.
class PickerTintSource : public engine::Behaviour, public TintSource {
public:
    engine::Ref<TintPicker> m_Picker;

    engine::Color CurrentColor() const override;
    void AddOnColorChangeCallback(std::function<void(engine::Color)> callback) override;
};
