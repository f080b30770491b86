/*
 * Tests the settings panel on a bare top canvas, without a whole screen behind it. A test opens
 * the panel, works its selectors and buttons, and compares three places that must agree: the
 * caption on the panel, the stored preference and the live value the app uses. The selectors
 * report their start value once while the panel opens, so what is set before opening and what is
 * attached after it matters. Static switches decide which optional rows show and are set before
 * the panel is made.
 */
#include <gtest/gtest.h>

#include "AppShellFixture.h"
#include "app/settings/LenscoreSettingPanel.h"
#include "app/themes/LenscoreUIThemes.h"
#include "app/themes/ThemePalette.h"
#include "engine/core/Lifecycle.h"
#include "engine/ui/Canvas.h"
#include "foundation/Common.h"
#include "foundation/Config.h"
#include "foundation/DPlayerPref.h"
#include "platform/sysinfo/SystemInformation.h"
#include "ui/DBubbleMessage.h"
#include "ui/DTopCanvas.h"

namespace {

constexpr engine::Vector2 kCanvas{1080, 1920};

// Fills in two values and leaves the others at their defaults, so one dialog shows both known
// values and the "NA" of unknown ones.
class FixedSystemInformation : public platform::SystemInformationSource {
public:
    platform::SystemInformation Read() override {
        platform::SystemInformation info;
        info.processorCount = 8;
        info.deviceName = "bench-pc";
        return info;
    }
};

class LenscoreSettingPanelTest : public AppShellFixture {
protected:
    // The current scene picks the key for the column count, so it is set before a panel reads it.
    // The top canvas is the parent of the panels opened here.
    void SetUp() override {
        AppShellFixture::SetUp();
        DPlayerPref::Lumora_CurrentScene(1);
        top = MakeTopCanvas();
        host->RunFrames(1);
    }
    // The fixed source would otherwise stay in use for later tests, as it is installed for the
    // whole process.
    void TearDown() override {
        platform::SystemInformationSource::Use(nullptr);
        AppShellFixture::TearDown();
    }
    // Returns with the slide-in finished and the start reports of the selectors already made.
    // Tests that must listen to those reports create the panel themselves. EXPECT is used because
    // ASSERT cannot be used in a function that returns a value.
    LenscoreSettingPanel* Open(int minColumns = 5) {
        LenscoreSettingPanel* panel = LenscoreSettingPanel::Create(top->transform());
        EXPECT_NE(panel, nullptr);
        panel->Setup(kCanvas, minColumns, [this] { ++closed; });
        host->RunFor(0.3f);
        return panel;
    }
    static int Toasts() { return static_cast<int>(engine::GameObject::FindObjectsOfType<DBubbleMessage>().size()); }
    static engine::Vector2 PanelPosition(LenscoreSettingPanel* panel) {
        return static_cast<engine::RectTransform*>(panel->m_Panel->transform())->anchoredPosition();
    }
    DTopCanvas* top = nullptr;
    int closed = 0;
};

TEST_F(LenscoreSettingPanelTest, SlidesInAgainstTheLeftEdgeAndOutToBeDestroyed) {
    engine::Ref<LenscoreSettingPanel> panel(Open());
    // A panel 650 wide, centred on a canvas 1080 wide, must move by -(1080 - 650) / 2 = -215 to
    // touch the left edge: -215 - 325 = -540, half the canvas.
    EXPECT_EQ(PanelPosition(panel.Get()), engine::Vector2(-(1080 - 650) / 2.0f, 0));
    EXPECT_TRUE(DDialogManager::HasDialogGO());
    EXPECT_EQ(panel->m_LabelLanguage->GetText(), "LABEL_99");
    EXPECT_EQ(panel->m_LabelAbout->GetText(), "LABEL_10");
    EXPECT_FALSE(panel->m_UIThemeContainer->activeSelf()) << "the theme row waits for HasUITheme";
    EXPECT_FALSE(panel->m_BtnLowerFramerate->gameObject()->activeSelf());
    Tap("Btn_Close");
    host->RunFor(0.1f);
    // Called 0.1 seconds into the slide. The close callback must still run only once, which the
    // counter checks below.
    panel->Hide();  // ignored while the slide runs
    host->RunFor(0.2f);
    EXPECT_FALSE(panel);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(DDialogManager::HasDialogGO());
}

TEST_F(LenscoreSettingPanelTest, TheColumnSelectorStartsAtTheStoredCountClampedToItsSegments) {
    struct Case {
        int stored;
        int segment;
    };
    // The four segments stand for 5 to 8 columns, so the segment is the stored count held to that
    // range, minus 5: 2 becomes 5 and gives 0, 7 gives 2, and 20 becomes 8 and gives 3.
    for (const Case c : {Case{2, 0}, Case{5, 0}, Case{7, 2}, Case{8, 3}, Case{20, 3}}) {
        SCOPED_TRACE(c.stored);
        DPlayerPref::LumoraGifDisplayColumn(c.stored);
        LenscoreSettingPanel* panel = Open();
        EXPECT_EQ(panel->m_DSlideBtnSetColumn->selectedIndex, c.segment);
        EXPECT_EQ(panel->m_Texts_DSlideBtn[0]->text(), "5");
        EXPECT_EQ(panel->m_Texts_DSlideBtn[3]->text(), "8");
        EXPECT_EQ(DPlayerPref::LumoraGifDisplayColumn(), c.stored) << "opening stores nothing";
        // The panel is removed at once so that the next round opens with no older panel on the
        // canvas.
        engine::Object::DestroyImmediate(panel->gameObject());
    }
    LenscoreSettingPanel* panel = Open();
    panel->m_DSlideBtnSetColumn->SetSelection(1);
    EXPECT_EQ(DPlayerPref::LumoraGifDisplayColumn(), 6);
    // Scene 2 stores under another key: choosing segment 3 writes 8 there, and going back to scene
    // 1 must still read the 6 chosen before.
    DPlayerPref::Lumora_CurrentScene(2);
    panel->m_DSlideBtnSetColumn->SetSelection(3);
    EXPECT_EQ(DPlayerPref::LumoraGifDisplayColumn(), 8) << "the GIF-library screen's own key";
    DPlayerPref::Lumora_CurrentScene(1);
    EXPECT_EQ(DPlayerPref::LumoraGifDisplayColumn(), 6);
}

TEST_F(LenscoreSettingPanelTest, ThePictureFormatFlipsAndFlipsBack) {
    LenscoreSettingPanel* panel = Open();
    // The stored value is 1 for JPG and 0 for PNG, and the start state is JPG. Two presses must
    // bring back both the value and the caption.
    EXPECT_EQ(panel->m_LabelStaticPicFormat->GetText(), "LABEL_108 : JPG");
    Tap("Btn_StaticPicFormat");
    EXPECT_EQ(DPlayerPref::LumoraSaveImageFormat(), 0);
    EXPECT_EQ(panel->m_LabelStaticPicFormat->GetText(), "LABEL_108 : PNG");
    Tap("Btn_StaticPicFormat");
    EXPECT_EQ(DPlayerPref::LumoraSaveImageFormat(), 1);
    EXPECT_EQ(panel->m_LabelStaticPicFormat->GetText(), "LABEL_108 : JPG");
}

TEST_F(LenscoreSettingPanelTest, TheFirstQualityReportIsSilentAndLaterOnesNotifyAndToast) {
    std::vector<int> changes;
    std::vector<int> antiAliasing;
    LenscoreSettingPanel::applyCaptureAntiAliasing = [&](int samples) { antiAliasing.push_back(samples); };
    DPlayerPref::LumoraQualitySetting(2);
    // The panel is made by hand here, because the quality listener has to be attached before the
    // first frames run. Open() would return only after the start report had passed.
    LenscoreSettingPanel* panel = LenscoreSettingPanel::Create(top->transform());
    panel->Setup(kCanvas, 5, {});
    panel->OnQualitySettingChanged = [&](int quality) { changes.push_back(quality); };
    host->RunFor(0.3f);
    EXPECT_EQ(panel->m_DSlideBtnSetQuality->selectedIndex, 2);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(Toasts(), 0);
    // The start report is silent for the listener and the user, yet it does apply the stored
    // level: quality 2 gives 8 samples.
    EXPECT_EQ(antiAliasing, std::vector<int>{8}) << "the start selection is applied";

    panel->m_DSlideBtnSetQuality->SetSelection(0);
    EXPECT_EQ(changes, std::vector<int>{0});
    EXPECT_EQ(Toasts(), 1);
    EXPECT_EQ(DPlayerPref::LumoraQualitySetting(), 0);
    EXPECT_EQ(antiAliasing.back(), 2);
    EXPECT_EQ(DDialogManager::Default_FrameRate, 60);
    EXPECT_EQ(DDialogManager::Lower_FrameRate, 30);
}

TEST_F(LenscoreSettingPanelTest, QualityLevelsSetRatesMessagesAndAntiAliasing) {
    struct Case {
        int quality;
        std::string message;
        int samples;
    };
    // Levels 0, 1 and 2 give 2, 4 and 8 samples. The unknown levels 5 and -1 also give 8, but they
    // empty the message and leave the frame rate as it was.
    const Case cases[] = {{0, "LABEL_136 : LABEL_137", 2}, {1, "LABEL_136 : LABEL_138", 4},
                          {2, "LABEL_136 : LABEL_139", 8}, {5, "", 8}, {-1, "", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        // 45 is a rate that no level sets, so finding it afterwards proves that an unknown level
        // did not touch the rate.
        DDialogManager::Default_FrameRate = 45;
        DPlayerPref::LumoraEnableFramerateHandling(false);
        DDialogManager::EnableFramerateHandling = false;
        int samples = 0;
        LenscoreSettingPanel::applyCaptureAntiAliasing = [&](int s) { samples = s; };
        // Starts with text in it, so that an empty result shows the message was cleared and not
        // just left alone.
        std::string message = "old";
        LenscoreSettingPanel::SetQualitySetting(c.quality, message);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(samples, c.samples);
        EXPECT_EQ(DDialogManager::Default_FrameRate, c.message.empty() ? 45 : 60);
        EXPECT_TRUE(DPlayerPref::LumoraEnableFramerateHandling()) << "any level switches frame-rate saving on";
        EXPECT_TRUE(DDialogManager::EnableFramerateHandling);
    }
}

TEST_F(LenscoreSettingPanelTest, FrameRateSavingFlipsItsSettingPolicyAndCaption) {
    LenscoreSettingPanel::HasSaveEnergyOption = true;
    // Switched off before opening, so the "Yes" on the caption below can only come from the
    // panel's own start report.
    DDialogManager::EnableFramerateHandling = false;
    LenscoreSettingPanel* panel = Open();
    ASSERT_TRUE(panel->m_BtnLowerFramerate->gameObject()->activeSelf());
    // The quality selector's start report has switched frame-rate saving on.
    EXPECT_EQ(panel->m_LabelLowerFramerate->GetText(), "LABEL_117 : LABEL_Yes");
    Tap("Btn_LowerFramerate");
    // The stored setting and the live policy are separate values, and one press has to change both
    // of them.
    EXPECT_FALSE(DPlayerPref::LumoraEnableFramerateHandling());
    EXPECT_FALSE(DDialogManager::EnableFramerateHandling);
    EXPECT_EQ(panel->m_LabelLowerFramerate->GetText(), "LABEL_117 : LABEL_No");
    panel->m_DSlideBtnSetQuality->SetSelection(1);
    EXPECT_TRUE(DDialogManager::EnableFramerateHandling) << "choosing a quality switches it on again";
    EXPECT_EQ(panel->m_LabelLowerFramerate->GetText(), "LABEL_117 : LABEL_Yes");
}

TEST_F(LenscoreSettingPanelTest, AThemeChoiceReachesTheThemeObjectAndTheOpener) {
    LenscoreSettingPanel::HasUITheme = true;
    auto themeObject = engine::New<engine::GameObject>("Themes", std::make_unique<engine::RectTransform>());
    auto* themes = themeObject->AddComponent<LenscoreUIThemes>();
    // The palette must be filled before a theme is chosen, because choosing one takes its colours
    // from there.
    ThemePalette::Fill(*themes);
    auto text = engine::New<engine::GameObject>("Caption", std::make_unique<engine::RectTransform>());
    // A single registered text is enough to see that a choice recolours the objects on the list.
    themes->m_Texts.emplace_back(text->AddComponent<engine::Text>());
    LenscoreSettingPanel* panel = Open();
    int changed = 0;
    panel->OnThemeChanged = [&] { ++changed; };
    ASSERT_TRUE(panel->m_UIThemeContainer->activeSelf());
    EXPECT_EQ(panel->m_DSlideBtnSetTheme->selectedIndex, 1);
    // The selector takes its start position without reporting a change, so the count of 1 below
    // comes from the choice alone.
    EXPECT_EQ(changed, 0) << "opening changes no theme";
    panel->m_DSlideBtnSetTheme->SetSelection(3);
    EXPECT_EQ(themes->CurrentThemeIndex, 3);
    EXPECT_EQ(DPlayerPref::LumoraUIThemeIndex(), 3);
    EXPECT_EQ(themes->m_Texts[0]->color(), ThemePalette::kThemes[3].text);
    EXPECT_EQ(changed, 1);
}

TEST_F(LenscoreSettingPanelTest, LinkButtonsOpenHttpsLinksAndTheAppPageOtherwise) {
    LenscoreSettingPanel* panel = Open();
    panel->SetButtonAds(0, "Blog", "https://blog.example/");
    // Only links starting with https are opened as they are. The http and mailto links both lead
    // to the maker's home page, which is why that address is expected twice.
    panel->SetButtonAds(1, "Store", "http://store.example/");
    panel->SetButtonAds(2, "Mail", "mailto:someone@example.com");
    // The panel has three link buttons, numbered 0 to 2, so number 3 names none and the call must
    // do nothing.
    panel->SetButtonAds(3, "None", "https://never.example/");
    EXPECT_EQ(panel->m_BtnAds[0]->title->text(), "Blog");
    for (const char* name : {"Btn_Ad0", "Btn_Ad1", "Btn_Ad2"}) Tap(name);
    EXPECT_EQ(links->Opened(), (std::vector<std::string>{"https://blog.example/", Config_Lumora::MakerHomePageUrl,
                                                         Config_Lumora::MakerHomePageUrl}));
}

TEST_F(LenscoreSettingPanelTest, ChoicesAreStoredAtOnceAndSurviveARestart) {
    LenscoreSettingPanel::HasUITheme = true;
    LenscoreSettingPanel* panel = Open();
    panel->m_DSlideBtnSetColumn->SetSelection(2);
    panel->m_DSlideBtnSetTheme->SetSelection(2);
    panel->m_DSlideBtnSetQuality->SetSelection(0);
    Tap("Btn_StaticPicFormat");

    // A new start of the app over the same data folder.
    host.reset();
    // The old host is gone by now. Cached preferences have to go as well, or the new panel would
    // read them from memory and prove nothing about storage.
    ForgetCaches();
    // The dialogs on this list belonged to the old host and no longer exist.
    DDialogManager::allDialogsGO.clear();
    host = std::make_unique<engine::TestHost>();
    // The new host starts empty, so the toolkit and the screens are set up again before anything
    // is built on it.
    UIToolkit::Initialize();
    AppScreens::Register();
    // The old canvas was destroyed with its host; Open() would otherwise use a dangling pointer as
    // the panel's parent.
    top = MakeTopCanvas();
    host->RunFrames(1);
    panel = Open();
    EXPECT_EQ(panel->m_DSlideBtnSetColumn->selectedIndex, 2);
    EXPECT_EQ(panel->m_DSlideBtnSetTheme->selectedIndex, 2);
    EXPECT_EQ(panel->m_DSlideBtnSetQuality->selectedIndex, 0);
    EXPECT_EQ(panel->m_LabelStaticPicFormat->GetText(), "LABEL_108 : PNG");
}

TEST_F(LenscoreSettingPanelTest, TheConfigurationIsRefreshedFromThePanelAtMostOnceAnHour) {
    Open();
    const int stamp = DPlayerPref::CheckLoginFlagsTimeStamp();
    // The stamp is the time from which the next refresh is due, about 3600 seconds ahead. The ten
    // seconds less allow for the time the test itself takes.
    EXPECT_GE(stamp, Common::TimeStampNow() + 3590);
    Open();
    EXPECT_EQ(DPlayerPref::CheckLoginFlagsTimeStamp(), stamp) << "a second opening within the hour does not refresh";
    // A stamp one second in the past makes the refresh due, so the next opening must move it into
    // the future again.
    DPlayerPref::CheckLoginFlagsTimeStamp(Common::TimeStampNow() - 1);
    Open();
    EXPECT_GT(DPlayerPref::CheckLoginFlagsTimeStamp(), Common::TimeStampNow());
}

TEST_F(LenscoreSettingPanelTest, SystemInformationShowsTheDevicesValuesAndNAForTheUnknown) {
    platform::SystemInformationSource::Use(std::make_shared<FixedSystemInformation>());
    Open();
    Tap("Btn_SystemInfo");
    DDialog* dialog = LastDialog();
    ASSERT_NE(dialog, nullptr);
    const std::string text = dialog->labelMessage->GetText();
    // The values are wrapped in colour tags, so the search includes the tags and ties each value
    // to its own caption.
    EXPECT_NE(text.find("\n Processor Count: <color=#00ff00ff>8</color>"), std::string::npos);
    EXPECT_NE(text.find(" [Device] Name:<color=#00ff00ff>bench-pc</color>"), std::string::npos);
    EXPECT_NE(text.find("\n Battery Level: <color=#00ff00ff>NA</color>"), std::string::npos);
    EXPECT_FLOAT_EQ(dialog->dialogScaleOverride, 0.8f);
    EXPECT_FALSE(dialog->checkUIOrientation);
    host->RunFor(0.3f);
    KeepScreenshot("lumora-system-information.png");
}

TEST_F(LenscoreSettingPanelTest, TheLanguageAndAboutEntriesOpenTheirPanels) {
    Open();
    Tap("Btn_About");
    ASSERT_NE(LastDialog(), nullptr);
    EXPECT_EQ(LastDialog()->labelTitle->GetText(), "LABEL_10");
    PressDialogButton("LABEL_Back");
    // The half second lets the About dialog leave before the next button is tapped.
    host->RunFor(0.5f);
    Tap("Btn_Language");
    EXPECT_NE(Named("[RM]LanguagePanel_Prefab"), nullptr);
}

}  // namespace
