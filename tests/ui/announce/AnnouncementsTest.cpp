/*
 * Shows tips, the daily announcement and the update prompt in a phone-sized scene, then reads the
 * dialog's texts, presses its buttons and checks what follows: callbacks, opened addresses, the
 * day's stamp or a request to quit. Tests fill the manager from the tips fixture or through
 * loginData.Apply, call Announcements, and take the newest dialog from AnnouncementScene::Shown.
 * Press also runs the scene past the dialog's close, since the exit and daily actions wait for
 * that. The day's stamp outlives a dialog, so a second daily check in the same test sees what the
 * first one left.
 */
#include <gtest/gtest.h>

#include <set>

#include "../../foundation/TempDataFolder.h"
#include "AnnouncementScene.h"
#include "engine/Debug.h"
#include "foundation/ConfigTable.h"
#include "foundation/Locale.h"
#include "foundation/network/CacheFolder.h"
#include "ui/DBlockLayer.h"
#include "ui/announce/Announcements.h"

namespace {

using announcetest::AnnouncementScene;
using announcetest::Coloured;
using Colour = Common::CommonColorEnum;

class AnnouncementsTest : public TempDataFolderTest {
protected:
    // Uses EXPECT because the fatal ASSERT macros need a function that returns void. After a
    // failure the caller gets whatever entries were read, so its own checks on them fail as well.
    static ConfigTable::Entries FixtureTips() {
        auto text = CacheFolder::ReadFile(std::string(LUMORA_FIXTURES_DIR) + "/ui/Tips_CSV.csv", 1 << 16);
        ConfigTable::Entries tips;
        EXPECT_TRUE(text && ConfigTable::ReadTips(ConfigTable::Read(*text).rows, Common::TimeStampNow(), tips));
        return tips;
    }
    // Makes one announcement current, with dates from 2020 to 2037. The address NA means no link,
    // and the dialog then has no Go button. A failed ASSERT leaves only this helper, so the
    // calling test still runs on.
    static void Announce(CSVManager* manager, const std::string& title, const std::string& body,
                         const std::string& address) {
        ASSERT_TRUE(manager->loginData.Apply(
            {"Message", "ON", "2020-1-1-0-0-0", "2037-12-31-0-0-0", title, body, address}, Common::TimeStampNow(), "3.5"));
    }
};

TEST_F(AnnouncementsTest, TipsAreChosenByKeyOrAtRandom) {
    AnnouncementScene s;
    s.manager->tipsDict = FixtureTips();
    ASSERT_EQ(s.manager->tipsDict.size(), 3u);
    const std::string crop = Coloured("Crop your GIF", Colour::Green) + "\n\nPinch the frame, then drag it.";
    const std::set<std::string> all = {crop,
                                       Coloured("More stickers", Colour::Green) + "\n\nFind them in the library.",
                                       Coloured("Hold to record", Colour::Green) +
                                           "\n\nKeep the button down while you record."};
    std::set<std::string> seenAtRandom;
    // Even rounds use an unknown key, odd ones an empty key. If the picks are even, forty draws
    // from three tips miss a given one with a chance of (2/3)^40, about 1 in 11 million, so
    // comparing whole sets is dependable.
    for (int i = 0; i < 40; ++i) {
        Announcements::ShowTips(*s.manager, "", {}, i % 2 ? "" : "TIPS_99");
        seenAtRandom.insert(AnnouncementScene::Shown()->labelMessage->GetText());
        // Removes the dialog within the round, without waiting for its close, so that the next
        // round's Shown finds the new one.
        engine::Object::DestroyImmediate(AnnouncementScene::Shown()->gameObject());
    }
    EXPECT_EQ(seenAtRandom, all) << "an empty or unknown key picks among every tip";

    Announcements::ShowTips(*s.manager, "Tips", {}, "TIPS_12");
    DDialog* dialog = AnnouncementScene::Shown();
    EXPECT_EQ(dialog->labelTitle->GetText(), "Tips");
    EXPECT_EQ(dialog->labelMessage->GetText(), crop);
    engine::Object::DestroyImmediate(dialog->gameObject());

    // Leaves TIPS_12 alone in the table, the smallest one a random pick has to cope with.
    s.manager->tipsDict.erase("TIPS_13");
    s.manager->tipsDict.erase("TIPS_14");
    Announcements::ShowTips(*s.manager, "", {}, "TIPS_99");
    EXPECT_EQ(AnnouncementScene::Shown()->labelMessage->GetText(), crop) << "one tip is always that one";
}

TEST_F(AnnouncementsTest, TipButtonsFollowTheAddressAndTheExitActionRunsOnClose) {
    // The field pressed is an index into buttons, and opened lists the addresses expected
    // afterwards. A tip without an address has only OK; one with an address has Go and Cancel, and
    // an extra button goes in front of them. In the last case, pressing Try it therefore runs the
    // extra action and opens nothing.
    struct Case {
        const char* key;
        bool extra;
        std::vector<std::string> buttons;
        int pressed;
        std::vector<std::string> opened;
    } cases[] = {
        {"TIPS_12", false, {"OK"}, 0, {}},
        {"TIPS_13", false, {"Go", "Cancel"}, 0, {"https://lumora.example/stickers"}},
        {"TIPS_13", false, {"Go", "Cancel"}, 1, {}},
        {"TIPS_13", true, {"Try it", "Go", "Cancel"}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.buttons[c.pressed]);
        AnnouncementScene s;
        s.manager->tipsDict = FixtureTips();
        int exits = 0, extras = 0;
        Announcements::ShowTips(*s.manager, "", [&] { ++exits; }, c.key, c.extra ? "Try it" : "",
                                [&] { ++extras; });
        DDialog* dialog = AnnouncementScene::Shown();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(AnnouncementScene::Buttons(dialog), c.buttons);
        // Go alone carries the highlight colour, so the expected value comes from the title, and a
        // lone OK stays plain.
        for (std::size_t i = 0; i < c.buttons.size(); ++i)
            EXPECT_EQ(AnnouncementScene::Highlighted(dialog->buttons[i].Get()), c.buttons[i] == "Go") << i;
        s.Press(dialog->buttons[c.pressed].Get());
        // The exit action runs once whichever button closes the dialog, Cancel and the extra
        // button included.
        EXPECT_EQ(exits, 1);
        EXPECT_EQ(extras, c.extra ? 1 : 0);
        EXPECT_EQ(s.opener->Opened(), c.opened);
        EXPECT_FALSE(AnnouncementScene::Shown());
    }
}

TEST_F(AnnouncementsTest, ATipLinkOpensOnlyWhenItIsAWebAddress) {
    for (const char* address : {"mailto:team@lumora.example", "file:///etc/passwd", "javascript:alert(1)"}) {
        SCOPED_TRACE(address);
        AnnouncementScene s;
        s.manager->tipsDict = FixtureTips();
        // Field 4 of a tip's entry holds its address. Replacing it leaves the Go button in place
        // as the first button, so the refusal is tested at the moment of opening.
        s.manager->tipsDict["TIPS_13"][4] = address;
        engine::LogCapture log;
        Announcements::ShowTips(*s.manager, "", {}, "TIPS_13");
        DDialog* dialog = AnnouncementScene::Shown();
        ASSERT_TRUE(dialog);
        s.Press(dialog->buttons[0].Get());
        EXPECT_TRUE(s.opener->Opened().empty());
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Not a web address"));
    }
}

TEST_F(AnnouncementsTest, WithoutTipsOrTopCanvasTheExitActionRunsAtOnce) {
    AnnouncementScene s;
    engine::LogCapture log;
    // Counts through both halves, so the 2 at the end also shows that the first call did not run
    // its action a second time.
    int exits = 0;
    Announcements::ShowTips(*s.manager, "", [&] { ++exits; });
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(log.Contains("tipsDict is null or empty."));

    s.manager->tipsDict = FixtureTips();
    // Takes away the canvas that dialogs are shown on. The tips are there now, so this alone keeps
    // the dialog from appearing, and the caller still gets its exit action.
    engine::Object::DestroyImmediate(s.top->gameObject());
    Announcements::ShowTips(*s.manager, "", [&] { ++exits; });
    EXPECT_EQ(exits, 2);
    EXPECT_FALSE(DDialogManager::HasDialogGO());
}

// Each cell falls back by itself: for CN the title has no third piece and shows the first, while
// the body below it has one and shows that. With NONE a tip shows its first piece, but the
// announcement keeps its cells whole, separators included.
TEST_F(AnnouncementsTest, TextsFollowTheUserLanguageWithTheFirstPieceAsFallback) {
    struct Case {
        DPlayerPref::Language language;
        const char* tip;
        std::string tipMessage;
        std::string announcement;
        std::vector<std::string> buttons;
    } cases[] = {
        {DPlayerPref::Language::ZH, "TIPS_12", Coloured("裁切 GIF", Colour::Green) + "\n\n捏合畫面，再拖動。",
         Coloured("歡迎回來", Colour::LightYellow) + "\n\n新相框上架了。", {"好"}},
        {DPlayerPref::Language::CN, "TIPS_14",
         Coloured("Hold to record", Colour::Green) + "\n\nKeep the button down while you record.",
         Coloured("Welcome back", Colour::LightYellow) + "\n\n新相框上架了。", {"好"}},
        {DPlayerPref::Language::NONE, "TIPS_12", Coloured("Crop your GIF", Colour::Green) +
         "\n\nPinch the frame, then drag it.", Coloured("Welcome back[LANG]歡迎回來", Colour::LightYellow) +
         "\n\nNew frames are in.[LANG]新相框上架了。[LANG]新相框上架了。", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        AnnouncementScene s;
        s.manager->tipsDict = FixtureTips();
        // The title lacks its CN text, TIPS_14 every text but ENG.
        Announce(s.manager, "Welcome back[LANG]歡迎回來",
                 "New frames are in.[LANG]新相框上架了。[LANG]新相框上架了。", "NA");
        DPlayerPref::UserLanguage(c.language);
        // The case before has stamped today. Without this reset the announcement would count as
        // handled and no dialog would appear.
        DPlayerPref::MessageAnnouncementTimestamp(0);
        int exits = 0, daily = 0;
        s.manager->SetOnDailyUpdateCheckingCallback([&] { ++daily; });

        Announcements::ShowTips(*s.manager, "", [&] { ++exits; }, c.tip);
        DDialog* tip = AnnouncementScene::Shown();
        ASSERT_TRUE(tip);
        EXPECT_EQ(tip->labelMessage->GetText(), c.tipMessage);
        s.Press(tip->buttons[0].Get());
        EXPECT_EQ(exits, 1);

        Announcements::ShowDailyLoginMessage(*s.manager, "Lumora 3.5");
        DDialog* announcement = AnnouncementScene::Shown();
        ASSERT_TRUE(announcement);
        EXPECT_EQ(announcement->labelTitle->GetText(), "Lumora 3.5");
        EXPECT_EQ(announcement->labelMessage->GetText(), c.announcement);
        // The NONE case lists no buttons, and so leaves their titles unchecked.
        if (!c.buttons.empty()) EXPECT_EQ(AnnouncementScene::Buttons(announcement), c.buttons);
        s.Press(announcement->buttons[0].Get());
        EXPECT_EQ(daily, 1);
    }
}

TEST_F(AnnouncementsTest, TheDailyAnnouncementShowsOncePerDayAndThenRunsTheDailyAction) {
    AnnouncementScene s;
    Announce(s.manager, "Welcome back", "New frames;; new stickers.", "https://lumora.example/news");
    int daily = 0;
    s.manager->SetOnDailyUpdateCheckingCallback([&] { ++daily; });
    Announcements::ShowDailyLoginMessage(*s.manager, "Lumora 3.5");
    // The day is stamped when the dialog is shown, not when it closes. The tolerance of 2 seconds
    // covers the clock moving on between the two readings.
    const int stamped = DPlayerPref::MessageAnnouncementTimestamp();
    EXPECT_NEAR(stamped, Common::TimeStampNow(), 2);
    DDialog* dialog = AnnouncementScene::Shown();
    ASSERT_TRUE(dialog);
    // A double semicolon in the cell is shown as a comma.
    EXPECT_EQ(dialog->labelMessage->GetText(),
              Coloured("Welcome back", Colour::LightYellow) + "\n\nNew frames, new stickers.");
    EXPECT_EQ(AnnouncementScene::Buttons(dialog), (std::vector<std::string>{"Go", "Cancel"}));
    EXPECT_EQ(daily, 0) << "the daily action waits for the dialog";
    int replaced = 0;
    // Swaps the callback while the dialog is open. If the dialog kept the one it was shown with,
    // daily would become 1 and replaced stay 0.
    s.manager->SetOnDailyUpdateCheckingCallback([&] { ++replaced; });
    s.Press(dialog->buttons[0].Get());
    EXPECT_EQ(s.opener->Opened(), std::vector<std::string>{"https://lumora.example/news"});
    EXPECT_EQ(daily + replaced, 1);
    EXPECT_EQ(replaced, 1) << "the action is read when the dialog closes";

    // The second check finds today's stamp, so it shows nothing, leaves the stamp as it is and
    // does not run the daily action again.
    Announcements::ShowDailyLoginMessage(*s.manager, "Lumora 3.5");
    EXPECT_FALSE(AnnouncementScene::Shown()) << "handled today";
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(DPlayerPref::MessageAnnouncementTimestamp(), stamped);
}

TEST_F(AnnouncementsTest, WithoutAnnouncementTheDayIsStampedAndTheDailyActionRunsAtOnce) {
    AnnouncementScene s;
    // The dates ended in February 2020, so the row is accepted but adds no message. With no dialog
    // to wait for, the daily action runs within the call below.
    ASSERT_TRUE(s.manager->loginData.Apply({"Message", "ON", "2020-1-1-0-0-0", "2020-2-1-0-0-0", "Old", "Gone", "NA"},
                                           Common::TimeStampNow(), "3.5"));
    ASSERT_TRUE(s.manager->messageDict.empty());
    int daily = 0;
    s.manager->SetOnDailyUpdateCheckingCallback([&] { ++daily; });
    Announcements::ShowDailyLoginMessage(*s.manager);
    EXPECT_EQ(daily, 1);
    EXPECT_FALSE(AnnouncementScene::Shown());
    EXPECT_NEAR(DPlayerPref::MessageAnnouncementTimestamp(), Common::TimeStampNow(), 2);
}

TEST_F(AnnouncementsTest, TheUpdatePromptTakesEveryDailyCheckAndOnlyLeadsToTheStoreOrOut) {
    AnnouncementScene s;
    Announce(s.manager, "Welcome back", "Body", "NA");
    // The row asks for version 9.0 while the app reports 3.5, which raises the update requirement.
    // The announcement made above is current as well, so the test also shows that the prompt goes
    // before it.
    ASSERT_TRUE(s.manager->loginData.Apply({"Version", "ON", "", "", "Android", "9.0"}, Common::TimeStampNow(), "3.5"));
    ASSERT_TRUE(s.manager->_showForceUpdate);
    Common::AppPromote::Instance().GooglePlayUrl("https://store.example/lumora");
    int daily = 0;
    s.manager->SetOnDailyUpdateCheckingCallback([&] { ++daily; });

    Announcements::ShowDailyLoginMessage(*s.manager, "Lumora 3.5");
    DDialog* prompt = AnnouncementScene::Shown();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->labelTitle->GetText(), "Update required");
    EXPECT_EQ(prompt->labelMessage->GetText(), Locale::t("LABEL_33"));
    EXPECT_EQ(AnnouncementScene::Buttons(prompt), (std::vector<std::string>{"OK", "No"}));
    EXPECT_TRUE(AnnouncementScene::Highlighted(prompt->buttons[0].Get()));
    EXPECT_FALSE(AnnouncementScene::Highlighted(prompt->buttons[1].Get()));
    EXPECT_EQ(DPlayerPref::MessageAnnouncementTimestamp(), 0) << "the day stays unchecked";
    // Lets the prompt finish opening before a pixel is read.
    s.host.RunFor(0.3f);
    const engine::Color32 corner = s.Pixel(2, 2);
    // 0.083 * 255 is about 21.2; the margin of 1.5 allows for rounding to whole channel values.
    EXPECT_NEAR(corner.r, 0.083 * 255, 1.5) << "an opaque dark mask covers the screen";
    EXPECT_EQ(corner.a, 255);

    s.Press(prompt->buttons[0].Get());
    EXPECT_EQ(s.opener->Opened(), std::vector<std::string>{"https://store.example/lumora"});
    DDialog* again = AnnouncementScene::Shown();
    ASSERT_TRUE(again) << "the store page does not lift the requirement";
    // The pressed prompt has closed and a new one has taken its place, so prompt must not be used
    // from here on.
    EXPECT_NE(again, prompt);
    // One prompt is open now, with two block layers in the scene. A higher count would mean that
    // the closed prompt had left a layer behind.
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<DBlockLayer>().size(), 2u);

    Announcements::ShowDailyLoginMessage(*s.manager, "Lumora 3.5");
    EXPECT_EQ(DDialogManager::TotalDDialog(), 2) << "a later check the same day shows the prompt again";
    // Runs 0.4 seconds after the tap, short of the half second after which the app quits. The
    // further 0.2 seconds below bring it to 0.6, past that point.
    s.Press(AnnouncementScene::Shown()->buttons[1].Get(), 0.4f);
    EXPECT_FALSE(engine::Application::QuitRequested()) << "half a second after the click";
    s.host.RunFor(0.2f);
    EXPECT_TRUE(engine::Application::QuitRequested());
    // The requirement holds the daily action back through both checks and both button presses.
    EXPECT_EQ(daily, 0);
}

}  // namespace

TEST_F(AnnouncementsTest, TheUpdatePromptOpensItsStoreLinkOnlyWhenItIsAWebAddress) {
    for (const char* address : {"mailto:team@lumora.example", "file:///etc/passwd"}) {
        SCOPED_TRACE(address);
        AnnouncementScene s;
        ASSERT_TRUE(s.manager->loginData.Apply({"Version", "ON", "", "", "Android", "9.0"}, Common::TimeStampNow(), "3.5"));
        // Here the store link comes in through a configuration row, not through AppPromote's
        // setter as in the test above, so an address from the table is put to the same check.
        ASSERT_TRUE(s.manager->loginData.Apply({"AppPromote", "", "", "", "GooglePlay", "Store", address},
                                               Common::TimeStampNow(), "3.5"));
        engine::LogCapture log;
        Announcements::ShowForceUpdate(*s.manager);
        DDialog* prompt = AnnouncementScene::Shown();
        ASSERT_TRUE(prompt);
        // The half second that Press runs after the tap is enough for the prompt to close and come
        // back.
        s.Press(prompt->buttons[0].Get());
        EXPECT_TRUE(s.opener->Opened().empty());
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Not a web address"));
        EXPECT_TRUE(AnnouncementScene::Shown()) << "the requirement stays, so the prompt comes back";
    }
}
