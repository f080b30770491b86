/*
 * Opens language panels on a scripted screen and checks that choosing a language stores it,
 * relabels the live label and toggle, and closes the panel. LanguageScene supplies a small word
 * table, a label and a toggle. The panel opens and closes by animation, so the tests let about 0.3
 * s pass before they press a button or expect it to be gone. The dialog count from DDialogManager
 * tells how many panels are still there.
 */
#include <gtest/gtest.h>

#include "engine/core/Lifecycle.h"
#include "engine/input/InputScript.h"
#include "foundation/CSVManager.h"
#include "foundation/DPlayerPref.h"
#include "foundation/Locale.h"
#include "../foundation/TempDataFolder.h"
#include "ui/DLabel.h"
#include "ui/DToggle.h"
#include "ui/LanguagePanel.h"
#include "ui/DialogTestScene.h"

namespace {

class LanguagePanelTest : public TempDataFolderTest {};

struct LanguageScene : uitest::DialogScene {
    LanguageScene() {
        CSVManager::Instance()->m_AutoLoadAtStart = false;  // keep the bundled table out of the way
        // The words stand in the order of the panel's buttons: button 3 (CN) picks the third word,
        // so LABEL_1 turns from Hello into Ni hao.
        Locale::labelDict = {{"LABEL_1", {"Hello", "Nei hou", "Ni hao"}}, {"LABEL_ON", {"On", "Hoi", "Kai"}},
                             {"LABEL_OFF", {"Off", "Gwaan", "Guan"}}};
        // Set anew for each scene, because choosing a language in a test changes the stored value.
        DPlayerPref::UserLanguage(DPlayerPref::Language::ENG);
        engine::RectTransform* rt = uitest::MakeRect("Label", root, {300, 50}, {0, 800});
        engine::RectTransform* toggleRect = Panel("Toggle", root, {300, 50}, {0, 700});
        engine::RectTransform* caption = uitest::MakeRect("Caption", toggleRect, {300, 50});
        // Fields and Text components are filled in after AddComponent while this scope is open;
        // the first test expects translated text as soon as the constructor returns.
        engine::BuildScope build;
        label = rt->gameObject()->AddComponent<DLabel>();
        rt->gameObject()->AddComponent<engine::Text>();
        label->m_EnaleLocale = true;
        label->m_LocaleLabelKey = "LABEL_1";
        toggleRect->gameObject()->AddComponent<engine::Toggle>()->isOn(true);
        toggle = toggleRect->gameObject()->AddComponent<DToggle>();
        toggle->m_EnaleLocale = true;
        toggle->m_LocaleLabelKey_On = "LABEL_ON";
        toggle->m_LocaleLabelKey_Off = "LABEL_OFF";
        toggle->m_LabelTitle = caption->gameObject()->AddComponent<DLabel>();
        caption->gameObject()->AddComponent<engine::Text>();
    }
    // The table is static, so leftover words would reach later tests in the same process.
    ~LanguageScene() { Locale::labelDict.clear(); }
    DLabel* label = nullptr;
    DToggle* toggle = nullptr;
};

TEST_F(LanguagePanelTest, ChoosingALanguageRelabelsEveryLabelAndToggleAndCloses) {
    LanguageScene s;
    EXPECT_EQ(s.label->GetText(), "Hello");
    EXPECT_EQ(s.toggle->m_LabelTitle->GetText(), "On");
    LanguagePanel* panel = LanguagePanel::Create(s.top->transform());
    engine::Ref<LanguagePanel> ref(panel);
    panel->Setup();
    EXPECT_EQ(DDialogManager::TotalDialogGO(), 1);
    EXPECT_FALSE(DDialogManager::LockFramerate());
    s.host.RunFor(0.3f);
    EXPECT_NEAR(panel->m_BgMaskRectT->sizeDelta().y, 550, 1e-3);
    int resets = 0;
    // A static hook that captures a local counter, so it is emptied at the end of the test.
    LanguagePanel::onResetLocale = [&] { ++resets; };
    panel->OnButtonClicked(3);
    EXPECT_EQ(DPlayerPref::UserLanguage(), DPlayerPref::Language::CN);
    // No frame runs between the click and these checks, so the relabelling has to happen inside
    // OnButtonClicked.
    EXPECT_EQ(s.label->GetText(), "Ni hao");
    EXPECT_EQ(s.toggle->m_LabelTitle->GetText(), "Kai");
    EXPECT_EQ(resets, 1);
    // 0.1 s is partway through closing; a further 0.2 s completes it and the panel is gone.
    s.host.RunFor(0.1f);
    EXPECT_LT(panel->m_BgMaskRectT->sizeDelta().y, 550) << "the mask shrinks";
    EXPECT_EQ(panel->m_BgMaskRectT->sizeDelta().x, 320) << "the width never animates";
    s.host.RunFor(0.2f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(DDialogManager::TotalDialogGO(), 0);
    LanguagePanel::onResetLocale = {};
}

TEST_F(LanguagePanelTest, TheCurrentLanguageRelabelsNothing) {
    LanguageScene s;
    s.host.RunFrames(1);  // the label's own first-frame relabel
    // No table entry holds this text, so a relabelling would overwrite it and show up below.
    // Button 1 is ENG, the language already set.
    s.label->SetText("Changed by hand");
    LanguagePanel* panel = LanguagePanel::Create(s.top->transform());
    panel->Setup();
    s.host.RunFor(0.3f);
    panel->OnButtonClicked(1);
    EXPECT_EQ(s.label->GetText(), "Changed by hand");
}

TEST_F(LanguagePanelTest, TwoPanelsComeAndGoOnTheirOwn) {
    LanguageScene s;
    LanguagePanel* a = LanguagePanel::Create(s.top->transform());
    LanguagePanel* b = LanguagePanel::Create(s.top->transform());
    a->Setup();
    b->Setup();
    EXPECT_EQ(DDialogManager::TotalDialogGO(), 2);
    s.host.RunFor(0.3f);
    a->Close();
    s.host.RunFor(0.3f);
    EXPECT_EQ(DDialogManager::TotalDialogGO(), 1);
    // Screen y grows upwards: the top of the mask is at 960 + 275 = 1235, and 60 + 55 below it is
    // y = 1120.
    engine::InputScript::Tap({540, 960 + 275 - 60 - 55});  // the first language button of b
    s.host.RunFor(0.4f);
    EXPECT_EQ(DDialogManager::TotalDialogGO(), 0);
}

}  // namespace
