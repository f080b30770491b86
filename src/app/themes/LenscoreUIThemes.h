#pragma once

#include <vector>

#include "engine/Color.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

// Recolours a screen by theme index: every listed main image, sub image and text takes its list's
// colour of the theme. The lists and colours are set when the screen is built; the first theme
// object to start becomes Instance and applies the stored theme. An index past a colour list gives
// white for that list; destroyed widgets are skipped.
class LenscoreUIThemes : public engine::Behaviour {
public:
    int CurrentThemeIndex = 1;
    std::vector<engine::Ref<engine::Image>> m_MainThemeImages;
    std::vector<engine::Ref<engine::Image>> m_SubThemeImages;
    std::vector<engine::Ref<engine::Text>> m_Texts;
    std::vector<engine::Color> m_MainImageThemeColors;
    std::vector<engine::Color> m_SubImageThemeColors;
    std::vector<engine::Color> m_TextThemeColors;
    engine::UIEvent<> m_OnSetThemeComplete;

    // The registered theme object; null when none has started or it was destroyed.
    static LenscoreUIThemes* Instance();

    // Applies the theme and stores its index.
    void SetTheme(int themeIndex);
    engine::Color GetMainImageThemeColorByIndex(int themeIndex) const;
    engine::Color GetSubImageThemeColorByIndex(int themeIndex) const;
    engine::Color GetTextColorByThemeIndex(int themeIndex) const;

protected:
    void Start() override;

private:
    static inline engine::Ref<LenscoreUIThemes> s_Instance;
};
