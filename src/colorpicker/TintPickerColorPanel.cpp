/*
 * Lets a TintPicker serve as a ColorPanel: Install registers a factory that builds one, and the
 * other methods pass calls to it and do nothing once it is gone.
 */
#include "colorpicker/TintPickerColorPanel.h"

#include "colorpicker/TintPickerTemplates.h"

bool TintPickerColorPanel::IsShown() const { return m_Picker && m_Picker->gameObject()->activeSelf(); }

void TintPickerColorPanel::SetShown(bool shown) {
    if (m_Picker) m_Picker->gameObject()->SetActive(shown);
}

void TintPickerColorPanel::SetPaused(bool paused) {
    if (m_Picker) m_Picker->isPaused = paused;
}

void TintPickerColorPanel::SetOnColorChange(std::function<void(engine::Color)> onColorChange) {
    if (m_Picker) m_Picker->SetOnColorChangeCallback(std::move(onColorChange));
}

void TintPickerColorPanel::CloseButtonHides() {
    if (!m_Picker || !m_Picker->btn_Close) return;
    // The panel's own close destroys it; a panel kept for a screen's whole life is only hidden.
    m_Picker->btn_Close->onClick().RemoveAllListeners();
    // The listener holds its own reference and not the adapter, so it keeps working if the adapter
    // goes first.
    engine::Ref<TintPicker> picker = m_Picker;
    m_Picker->btn_Close->onClick().AddListener([picker] {
        if (picker) picker->gameObject()->SetActive(false);
    });
}

void TintPickerColorPanel::Install() {
    ColorPanel::Install([](engine::Transform* parent) -> std::unique_ptr<ColorPanel> {
        TintPicker* picker = TintPicker::Create(parent, TintPickerTemplates::kStandard);
        if (!picker) return nullptr;
        picker->Setup();
        // Starts hidden, so the owner must call SetShown(true) to bring it up.
        picker->gameObject()->SetActive(false);
        return std::make_unique<TintPickerColorPanel>(picker);
    });
}
