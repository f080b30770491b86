/*
 * Checks how LenscoreUIThemes paints its registered images and texts, taking the rows of
 * ThemePalette as the expected colours. A test builds a theme object on a canvas of its own, runs
 * a frame so that the stored index is applied, and then compares widget colours with a palette
 * row. An index meant to count as stored has to be written before that frame. Later changes go
 * through SetTheme, whose effect is checked without running another frame.
 */
#include <gtest/gtest.h>

#include "AppShellFixture.h"
#include "app/themes/LenscoreUIThemes.h"
#include "app/themes/ThemePalette.h"
#include "engine/core/Lifecycle.h"
#include "engine/ui/Canvas.h"
#include "foundation/DPlayerPref.h"

namespace {

class LenscoreUIThemesTest : public AppShellFixture {
protected:
    // A theme object over two main images, one sub image and a text, with Lumora's palette.
    LenscoreUIThemes* MakeThemes(const std::string& name = "Themes") {
        auto canvas = engine::New<engine::GameObject>(name, std::make_unique<engine::RectTransform>());
        canvas->AddComponent<engine::Canvas>();
        // The scope stays open until the function returns, so the palette, the lists and the
        // listener are in place before the component wakes.
        engine::BuildScope build;
        auto* themes = canvas->AddComponent<LenscoreUIThemes>();
        ThemePalette::Fill(*themes);
        for (int i = 0; i < 2; ++i) themes->m_MainThemeImages.emplace_back(Widget<engine::Image>(canvas.Get(), "Main"));
        themes->m_SubThemeImages.emplace_back(Widget<engine::Image>(canvas.Get(), "Sub"));
        themes->m_Texts.emplace_back(Widget<engine::Text>(canvas.Get(), "Text"));
        themes->m_OnSetThemeComplete.AddListener([this] { ++applied; });
        return themes;
    }
    template <class T>
    static T* Widget(engine::GameObject* parent, const std::string& name) {
        auto go = engine::New<engine::GameObject>(name, std::make_unique<engine::RectTransform>());
        go->transform()->SetParent(parent->transform(), false);
        return go->AddComponent<T>();
    }
    // Counts completed applications, the one at start included: 1 after the first frame, 2 after
    // SetTheme(2).
    int applied = 0;
};

TEST_F(LenscoreUIThemesTest, AFreshInstallAppliesThemeOneAndAChoiceIsStoredAndApplied) {
    LenscoreUIThemes* themes = MakeThemes();
    host->RunFrames(1);
    EXPECT_EQ(LenscoreUIThemes::Instance(), themes);
    EXPECT_EQ(themes->CurrentThemeIndex, 1);
    EXPECT_EQ(themes->m_MainThemeImages[1]->color(), ThemePalette::kThemes[1].main);
    EXPECT_EQ(themes->m_SubThemeImages[0]->color(), ThemePalette::kThemes[1].sub);
    EXPECT_EQ(themes->m_Texts[0]->color(), ThemePalette::kThemes[1].text);
    EXPECT_EQ(applied, 1);

    themes->SetTheme(2);
    EXPECT_EQ(DPlayerPref::LumoraUIThemeIndex(), 2);
    EXPECT_EQ(themes->m_MainThemeImages[0]->color(), ThemePalette::kThemes[2].main);
    EXPECT_EQ(applied, 2);
}

TEST_F(LenscoreUIThemesTest, AStoredThemeIsAppliedAtStartAndASecondObjectDoesNotTakeOver) {
    DPlayerPref::LumoraUIThemeIndex(3);
    LenscoreUIThemes* first = MakeThemes("First");
    host->RunFrames(1);
    LenscoreUIThemes* second = MakeThemes("Second");
    host->RunFrames(1);
    EXPECT_EQ(LenscoreUIThemes::Instance(), first);
    // Losing the place of Instance() does not stop the second object from painting its own widgets
    // with the stored theme 3.
    EXPECT_EQ(second->m_Texts[0]->color(), ThemePalette::kThemes[3].text);
}

TEST_F(LenscoreUIThemesTest, DestroyedWidgetsAreSkippedAndAnIndexPastAListGivesWhite) {
    LenscoreUIThemes* themes = MakeThemes();
    host->RunFrames(1);
    // Slot 0 stays in the list but its widget is gone. SetTheme has to step over it and still
    // reach slot 1.
    engine::Object::DestroyImmediate(themes->m_MainThemeImages[0]->gameObject());
    // The size is the first index without a row, so `past` and -1 lie just outside the two ends,
    // while past - 1 must still give the last row's colour.
    const int past = static_cast<int>(ThemePalette::kThemes.size());
    themes->SetTheme(past);
    EXPECT_EQ(themes->m_MainThemeImages[1]->color(), engine::Color::white());
    EXPECT_EQ(themes->m_Texts[0]->color(), engine::Color::white());
    EXPECT_EQ(themes->GetSubImageThemeColorByIndex(past), engine::Color::white());
    EXPECT_EQ(themes->GetSubImageThemeColorByIndex(-1), engine::Color::white());
    EXPECT_EQ(themes->GetMainImageThemeColorByIndex(past - 1), ThemePalette::kThemes[past - 1].main);
}

}  // namespace
