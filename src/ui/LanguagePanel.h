#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"

// The pop-up in which the user picks the language of the labels: picking one stores it, relabels
// every label and toggle on screen and closes the panel. Each opening is a new panel.
class LanguagePanel : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> m_BgMaskRectT;
    int panelWidth = 320;
    int panelHeight = 550;
    int _fromPanelHeight = 0;

    // Clears the gallery buttons' cached captions after a choice; the gallery sets it.
    static inline std::function<void()> onResetLocale;

    // Null when the template cannot be made.
    static LanguagePanel* Create(engine::Transform* parent);
    // Registers as an open dialog without a frame-rate lock, then shows.
    void Setup();
    void Show();
    // btnIndex is the language: 1 ENG, 2 ZH, 3 CN.
    void OnButtonClicked(int btnIndex);
    void Close() { Hide(); }
    void Hide();
    void _OnInitCallback();
    void _OnUpdateCallback(float val);

    static void RegisterTemplate();
};
