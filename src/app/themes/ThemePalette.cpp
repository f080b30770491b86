/*
 * Copies the theme table into a theme object's three colour lists, clearing them first so that a
 * repeated fill does not append. One index then picks the same theme in each list.
 */
#include "app/themes/ThemePalette.h"

#include "app/themes/LenscoreUIThemes.h"

namespace ThemePalette {

void Fill(LenscoreUIThemes& themes) {
    themes.m_MainImageThemeColors.clear();
    themes.m_SubImageThemeColors.clear();
    themes.m_TextThemeColors.clear();
    for (const Theme& theme : kThemes) {
        themes.m_MainImageThemeColors.push_back(theme.main);
        themes.m_SubImageThemeColors.push_back(theme.sub);
        themes.m_TextThemeColors.push_back(theme.text);
    }
}

}  // namespace ThemePalette
