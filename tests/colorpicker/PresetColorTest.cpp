/*
 * Checks the row of preset colours: what it shows, how taps and its buttons change it, and how it
 * survives in the settings store. A panel reads the stored text when it opens, and adding or
 * removing a preset writes the whole row back, with an exception for removing the last one. A
 * restart is imitated by closing the panel and opening another on the same store. The last test
 * checks the text format by itself.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "PickerFixture.h"
#include "colorpicker/PresetColorComponent.h"
#include "colorpicker/PresetColorText.h"
#include "platform/SettingsStore.h"

namespace {

using engine::Color;
// Serves as the settings key and also as the text before the ':' in the stored value.
constexpr const char* kKey = "Default_TKP_PresetColors";

class PresetColorTest : public PickerFixture {
protected:
    PresetColorComponent* Row(TintPicker* picker) { return picker->presetColorComponent.Get(); }
    std::string Stored() { return platform::SettingsStore::Instance().GetString(kKey); }
    // Closes the panel and opens a new one, as the next start of the app does.
    TintPicker* Reopen(TintPicker* picker) {
        // The row belongs to the panel that closes here, so callers have to fetch it again from
        // the returned panel.
        picker->Close();
        host.RunFor(0.2f);
        return Open();
    }
    engine::Vector2 On(engine::Image* square) {
        const engine::Vector3 p = square->transform()->position();
        return {p.x, p.y};
    }
};

TEST_F(PresetColorTest, AFirstStartShowsTheDefaultsAndStoresNothing) {
    TintPicker* picker = Open();
    PresetColorComponent* row = Row(picker);
    ASSERT_EQ(row->presetColorImages.size(), row->m_PresetColors.size());
    EXPECT_EQ(row->presetColorImages[2]->color(), row->m_PresetColors[2]);
    EXPECT_EQ(row->SelectedPreset(), row->presetColorImages[0].Get());
    // Opening a panel must not write the defaults; the key appears only after a change or an
    // explicit save.
    EXPECT_FALSE(platform::SettingsStore::Instance().HasKey(kKey));
}

TEST_F(PresetColorTest, TappedAddedAndRemovedPresetsAreKeptAcrossARestart) {
    TintPicker* picker = Open();
    PresetColorComponent* row = Row(picker);
    const Color yellow = row->presetColorImages[2]->color();
    Tap(On(row->presetColorImages[2].Get()));
    EXPECT_EQ(row->SelectedPreset(), row->presetColorImages[2].Get());
    EXPECT_EQ(engine::Color32::FromColor(picker->CurrentColor()), engine::Color32::FromColor(yellow));

    picker->SetColor(engine::Color32(10, 20, 30, 255).ToColor());
    host.RunFrames(1);
    // Read back from the picker because the new square is compared exactly, float by float, with
    // what the picker holds.
    const Color added = picker->CurrentColor();
    Tap(On(row->m_ButtonGroup.AddPresetColorButton->GetComponent<engine::Image>()));
    ASSERT_EQ(row->presetColorImages.size(), 9u);
    EXPECT_EQ(row->presetColorImages.back()->color(), added);
    // Compares only the key and ":9", two characters past the key, and leaves the colours out.
    // Eight defaults and the added one make nine.
    EXPECT_EQ(Stored().substr(0, std::string(kKey).size() + 2), std::string(kKey) + ":9");

    // The remove button acts on the selected square, so the first one is tapped before it.
    Tap(On(row->presetColorImages[0].Get()));
    Tap(On(row->m_ButtonGroup.RemovePresetColorButton->GetComponent<engine::Image>()));
    ASSERT_EQ(row->presetColorImages.size(), 8u);

    picker = Reopen(picker);
    row = Row(picker);
    ASSERT_EQ(row->presetColorImages.size(), 8u);
    // With the first default gone, the second has moved to the front. The comparison is in bytes,
    // since the stored text keeps only seven digits of a float.
    EXPECT_EQ(engine::Color32::FromColor(row->presetColorImages[0]->color()), engine::Color32(255, 128, 0, 255));
    EXPECT_EQ(engine::Color32::FromColor(row->presetColorImages.back()->color()), engine::Color32(10, 20, 30, 255));
}

TEST_F(PresetColorTest, RemovingRenamesTheSquaresAndRemovingTheLastSavesNothing) {
    // Written before the panel opens, because that is when the row is read. The form is key, ':',
    // count, then one "|r,g,b,a" for each colour.
    platform::SettingsStore::Instance().SetString(kKey, std::string(kKey) + ":4|1,0,0,1|0,1,0,1|0,0,1,1|1,1,1,1");
    TintPicker* picker = Open();
    PresetColorComponent* row = Row(picker);
    ASSERT_EQ(row->presetColorImages.size(), 4u);
    // Selects the green square, so the stored text afterwards has red, blue and white, and the
    // names are numbered from 0000 again without a gap.
    Tap(On(row->presetColorImages[1].Get()));
    row->RemoveSelectedPreset();
    host.RunFrames(1);
    std::vector<std::string> names;
    for (auto& image : row->presetColorImages) names.push_back(image->gameObject()->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"0000", "0001", "0002"}));
    EXPECT_EQ(Stored(), std::string(kKey) + ":3|1,0,0,1|0,0,1,1|1,1,1,1");

    // A removal leaves another square selected, so no tap is needed in between. Red and blue go
    // and white is left.
    row->RemoveSelectedPreset();
    row->RemoveSelectedPreset();
    EXPECT_EQ(Stored(), std::string(kKey) + ":1|1,1,1,1");
    // Empties the row on screen but does not write it, so the store still has white and the next
    // panel shows one square.
    row->RemoveSelectedPreset();
    EXPECT_TRUE(row->presetColorImages.empty());
    EXPECT_EQ(row->SelectedPreset(), nullptr);
    EXPECT_EQ(Stored(), std::string(kKey) + ":1|1,1,1,1") << "the last one stays stored";
    picker = Reopen(picker);
    EXPECT_EQ(Row(picker)->presetColorImages.size(), 1u);
}

TEST_F(PresetColorTest, AFullRowAddsNothingButSavesAndAnEmptyStoredRowGivesTheDefaults) {
    TintPicker* picker = Open();
    PresetColorComponent* row = Row(picker);
    while (row->presetColorImages.size() < 12) row->AddPresetByCurrentPickedColor();
    // The key is deleted so that the text found afterwards can only come from the add on the full
    // row, which adds no square but still saves.
    platform::SettingsStore::Instance().DeleteKey(kKey);
    row->AddPresetByCurrentPickedColor();
    EXPECT_EQ(row->presetColorImages.size(), 12u);
    EXPECT_EQ(Stored().substr(0, std::string(kKey).size() + 3), std::string(kKey) + ":12");

    // An empty row is stored only by this explicit save. Its ":0" reads back as no colours, and
    // the panel then falls back to its defaults.
    row->ClearPresetImages();
    row->SavePresetsPP(kKey);
    EXPECT_EQ(Stored(), std::string(kKey) + ":0");
    picker = Reopen(picker);
    EXPECT_EQ(Row(picker)->presetColorImages.size(), Row(picker)->m_PresetColors.size());
}

TEST_F(PresetColorTest, StoredTextsKeepAPointAndSevenDigitsAndSkipBadParts) {
    // The three separators of the stored text become '_' in the key, so they cannot be mistaken
    // for separators of the row. Names that differ only in these characters end up the same.
    EXPECT_EQ(PresetColorText::StoredKey("a:b,c|d"), "a_b_c_d");
    EXPECT_EQ(PresetColorText::StoredKey("a_b_c_d"), PresetColorText::StoredKey("a|b:c,d")) << "they share a value";
    // This locale writes a decimal comma, which would clash with the ',' between channels. Where
    // it is not installed the call returns null and the checks run without it.
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    // 128 / 255 is 0.50196078..., which seven digits round to 0.5019608; a very small value is
    // written with an exponent.
    EXPECT_EQ(PresetColorText::Format("K", 2, {{1, 0, 0, 1}, {128.0f / 255, 0.00001f, 0.25f, 1}}),
              "K:2|1,0,0,1|0.5019608,1E-05,0.25,1");
    struct Case {
        const char* value;
        std::vector<Color> colors;
    };
    // The count in the text does not decide how many colours are read: "K:9" gives two. Its parts
    // with three and five numbers are skipped, while "x,y,z,w" has four fields and gives zeros.
    // Spaces around a number are accepted, and 2 is not clamped to 1.
    const Case cases[] = {
        {"K:2|1,0,0,1|0.5019608,0.5,0.25,1", {{1, 0, 0, 1}, {0.5019608f, 0.5f, 0.25f, 1}}},
        {"K:9|1,0,0|x,y,z,w|1,2,3,4,5|0.5,1E-05, 2 ,1", {{0, 0, 0, 0}, {0.5f, 0.00001f, 2, 1}}},
        {"K:0", {}},
        {"0,0,0,1", {}},  // one part only
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(PresetColorText::Parse(c.value), c.colors) << c.value;
    // The locale belongs to the whole process, so it is set back for the tests that follow.
    if (german) std::setlocale(LC_ALL, "C");
}

}  // namespace
