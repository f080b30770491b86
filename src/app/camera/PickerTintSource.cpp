/*
 * Passes colour reads and change callbacks on to the picker; without one the colour is white and
 * callbacks are dropped.
 */
#include "app/camera/PickerTintSource.h"

#include "colorpicker/TintPicker.h"

engine::Color PickerTintSource::CurrentColor() const {
    return m_Picker ? m_Picker->CurrentColor() : engine::Color::white();
}

void PickerTintSource::AddOnColorChangeCallback(std::function<void(engine::Color)> callback) {
    if (m_Picker) m_Picker->AddOnColorChangeCallback(std::move(callback));
}
