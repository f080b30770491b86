/*
 * Checks which dialog the about component shows in its short and detailed forms, and which link
 * each button opens. Every test gets a fresh canvas with the component on it, presses buttons by
 * their title and reads the result from the recording link opener, so no browser or mail program
 * is started.
 */
#include <gtest/gtest.h>

#include "AppShellFixture.h"
#include "app/about/AboutDrovane.h"
#include "engine/ui/Canvas.h"
#include "foundation/Common.h"
#include "foundation/Config.h"

namespace {

class AboutDrovaneTest : public AppShellFixture {
protected:
    void SetUp() override {
        // Comes first because it makes the host and registers the templates that the dialogs are
        // built from.
        AppShellFixture::SetUp();
        auto canvas = engine::New<engine::GameObject>("Canvas", std::make_unique<engine::RectTransform>());
        canvas->AddComponent<engine::Canvas>();
        about = canvas->AddComponent<AboutDrovane>();
        about->compoonentLayerT = canvas->transform();
        host->RunFrames(1);
    }
    AboutDrovane* about = nullptr;
};

TEST_F(AboutDrovaneTest, TheShortFormWritesToSupportAndTheDetailedOneOpensTheStorePage) {
    about->ShowOfficialWebsiteDialog(false);
    DDialog* dialog = LastDialog();
    EXPECT_EQ(dialog->labelTitle->GetText(), "LABEL_9");
    EXPECT_EQ(dialog->labelMessage->GetText(), "LABEL_13");
    EXPECT_EQ(ButtonTitles(dialog), (std::vector<std::string>{"LABEL_Visit", "LABEL_72", "LABEL_Back"}));
    PressDialogButton("LABEL_72");
    // Thirty frames at the fixture's step pass before the next dialog opens, since LastDialog
    // picks from whatever dialogs are still there.
    host->RunFor(0.5f);

    Common::AppPromote::Instance().GooglePlayUrl("https://store.example/lumora");
    about->ShowOfficialWebsiteDialog(true);
    dialog = LastDialog();
    EXPECT_EQ(dialog->labelTitle->GetText(), "LABEL_10");
    EXPECT_EQ(dialog->labelMessage->GetText(), "LABEL_12\n\nLumora v" + engine::Application::Version() + "\nLABEL_31");
    EXPECT_EQ(ButtonTitles(dialog), (std::vector<std::string>{"LABEL_Visit", "LABEL_11", "LABEL_Back"}));
    PressDialogButton("LABEL_11");
    // The list holds both presses in order, so this also shows that neither opened a second link.
    // The colon and space of the subject must arrive percent-encoded.
    EXPECT_EQ(links->Opened(), (std::vector<std::string>{"mailto:support@drovane.com?subject=Support%3A%20Lumora",
                                                         "https://store.example/lumora"}));
}

TEST_F(AboutDrovaneTest, VisitOpensTheRemoteLinkOnlyWhenItIsHttps) {
    struct Case {
        const char* stored;
        std::string opened;
    };
    // The scheme is matched whatever its case, and an accepted link is opened as it was stored. A
    // bare scheme with no host counts as unusable, like an empty link, and gives the built-in home
    // page.
    const Case cases[] = {
        {"https://lumora.example/", "https://lumora.example/"},
        {"HTTPS://lumora.example/", "HTTPS://lumora.example/"},
        {"http://lumora.example/", Config_Lumora::MakerHomePageUrl},
        {"javascript:alert(1)", Config_Lumora::MakerHomePageUrl},
        {"https://", Config_Lumora::MakerHomePageUrl},
        {"", Config_Lumora::MakerHomePageUrl},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Common::AppPromote::Instance().MainPageUrl(c.stored);
        const std::size_t before = links->Opened().size();
        about->ShowOfficialWebsiteDialog(false);
        PressDialogButton("LABEL_Visit");
        host->RunFor(0.5f);
        // The opener's list grows across the cases: the third starts at 2 and must end at 3. A
        // failure stops the test here, because back() on an empty list is undefined.
        ASSERT_EQ(links->Opened().size(), before + 1);
        EXPECT_EQ(links->Opened().back(), c.opened);
    }
}

}  // namespace
