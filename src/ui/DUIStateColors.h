#pragma once

#include "engine/Color.h"

// The colour of a widget part in each button state.
class DUIStateColors {
public:
    enum class DUIState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };
    engine::Color NormalColor = engine::Color::white();
    engine::Color HighlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    engine::Color PressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    engine::Color DisabledColor{0.5019608f, 0.5019608f, 0.5019608f, 1};

    // Any other value gives NormalColor.
    engine::Color GetColor(DUIState state) const {
        switch (state) {
            case DUIState::Highlighted: return HighlightedColor;
            case DUIState::Pressed: return PressedColor;
            case DUIState::Disabled: return DisabledColor;
            default: return NormalColor;
        }
    }
};

// The colour of a toggle part when on and when off.
class DUIOnOffStateColors {
public:
    enum class DUIState { Normal = 0, On = 1, Off = 2 };
    engine::Color OnColor = engine::Color::white();
    engine::Color OffColor{0.5019608f, 0.5019608f, 0.5019608f, 1};

    engine::Color GetColor(DUIState state) const { return state == DUIState::Off ? OffColor : OnColor; }
};
