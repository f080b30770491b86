#pragma once

#include <array>

#include "engine/Color.h"

class LenscoreUIThemes;

// Lumora's colour themes: main, sub and text colour of each. The screens that carry a theme object
// fill it from here, and the settings panel offers one segment per theme.
namespace ThemePalette {

struct Theme {
    engine::Color main;
    engine::Color sub;
    engine::Color text;
};

inline constexpr std::array<Theme, 4> kThemes{{
    {{0.16f, 0.16f, 0.18f, 0.85f}, {0.30f, 0.30f, 0.34f, 0.85f}, {1, 1, 1, 1}},          // graphite
    {{0.12f, 0.42f, 0.86f, 0.90f}, {0.45f, 0.70f, 1.00f, 0.90f}, {1, 1, 1, 1}},          // ocean
    {{0.93f, 0.45f, 0.16f, 0.90f}, {1.00f, 0.78f, 0.42f, 0.90f}, {0.10f, 0.07f, 0.05f, 1}},  // sunset
    {{0.95f, 0.95f, 0.95f, 0.90f}, {0.80f, 0.80f, 0.84f, 0.90f}, {0.12f, 0.12f, 0.14f, 1}},  // paper
}};

// Puts every theme's colours into the object's lists, replacing what they held.
void Fill(LenscoreUIThemes& themes);

}  // namespace ThemePalette
