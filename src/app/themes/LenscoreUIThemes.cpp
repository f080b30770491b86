/*
 * Paints the listed widgets in the colours of one theme and remembers the choice. Start reads the
 * stored index and hands it to SetTheme, which stores it again, colours main images, sub images
 * and texts, and then raises the completion event. Widgets added to the lists later keep their own
 * colour until the next SetTheme.
 */
#include "app/themes/LenscoreUIThemes.h"

#include "foundation/DPlayerPref.h"

namespace {

// Negative and too large indexes both give white: with four colours, 3 is the last entry and 4 is
// already outside.
engine::Color At(const std::vector<engine::Color>& colors, int index) {
    return index >= 0 && index < static_cast<int>(colors.size()) ? colors[index] : engine::Color::white();
}

}  // namespace

LenscoreUIThemes* LenscoreUIThemes::Instance() { return s_Instance.Get(); }

void LenscoreUIThemes::Start() {
    // A later object does not replace a living Instance, yet it still applies the stored theme to
    // its own widgets.
    if (!s_Instance) s_Instance = this;
    SetTheme(DPlayerPref::LumoraUIThemeIndex());
}

void LenscoreUIThemes::SetTheme(int themeIndex) {
    CurrentThemeIndex = themeIndex;
    DPlayerPref::LumoraUIThemeIndex(themeIndex);
    const engine::Color main = GetMainImageThemeColorByIndex(themeIndex);
    for (const auto& image : m_MainThemeImages)
        if (image) image->color(main);
    const engine::Color sub = GetSubImageThemeColorByIndex(themeIndex);
    for (const auto& image : m_SubThemeImages)
        if (image) image->color(sub);
    const engine::Color text = GetTextColorByThemeIndex(themeIndex);
    for (const auto& widget : m_Texts)
        if (widget) widget->color(text);
    m_OnSetThemeComplete.Invoke();
}

engine::Color LenscoreUIThemes::GetMainImageThemeColorByIndex(int themeIndex) const {
    return At(m_MainImageThemeColors, themeIndex);
}
engine::Color LenscoreUIThemes::GetSubImageThemeColorByIndex(int themeIndex) const {
    return At(m_SubImageThemeColors, themeIndex);
}
engine::Color LenscoreUIThemes::GetTextColorByThemeIndex(int themeIndex) const {
    return At(m_TextThemeColors, themeIndex);
}
