#pragma once

#include "colorpicker/TintPicker.h"
#include "ui/ColorPanel.h"

// The standard colour-picker panel as another layer's colour panel (the drawing board's).
class TintPickerColorPanel : public ColorPanel {
public:
    explicit TintPickerColorPanel(TintPicker* picker) : m_Picker(picker) {}

    bool Alive() const override { return static_cast<bool>(m_Picker); }
    bool IsShown() const override;
    void SetShown(bool shown) override;
    void SetPaused(bool paused) override;
    void SetOnColorChange(std::function<void(engine::Color)> onColorChange) override;
    void CloseButtonHides() override;

    // Makes every later ColorPanel::Create a standard panel.
    static void Install();

private:
    engine::Ref<TintPicker> m_Picker;
};
