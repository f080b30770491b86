/*
 * Drives the preview panel's save, share, upload and open-page actions and checks what reaches the
 * gallery folder, the share service, the clipboard and the link opener. The sharing fake records
 * requests and holds the upload and lookup callbacks, so a test decides itself when and how each
 * step ends: upload answer first, then the record lookup, then the share. Time is advanced by
 * running the host, so many checks follow a short run. Upload tests go online and load the GIF
 * before they start the upload.
 */
#include <filesystem>
#include <fstream>

#include "PreviewFixture.h"
#include "ui/DBubbleMessage.h"

namespace {

namespace fs = std::filesystem;
using Target = GifShareTarget;

class ShareTest : public PreviewFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the frames run below need its host.
        PreviewFixture::SetUp();
        // Asked and granted before, as after a first save.
        platform::PermissionPolicy::Instance().UserAnswer(platform::PermissionKind::Storage,
                                                          platform::PermissionStatus::Granted);
        platform::PermissionPolicy::Instance().Request(platform::PermissionKind::Storage, {});
        // Two frames pass before the test body, leaving time for anything the request puts off to
        // a later frame.
        host->RunFrames(2);
    }
    // The folder and file name are the same pair under which the upload test reads its record
    // back, so the panel finds this entry for the open GIF. A second call replaces the links of
    // the first, which the table of stored links relies on.
    void Store(const std::string& url, const std::string& bitly) {
        sharing->SaveGifGalleryDict("SharedGif", "GIF_2024-01-02-03-04-05", true, "id1", url, bitly);
    }
    // Sets both the upload preference and a reachable network. Tests call it before the panel is
    // opened.
    void Online() {
        DPlayerPref::LumoraEnableGiphyUpload(true);
        network->Answer(platform::Reachability::ViaLocalAreaNetwork);
    }
    // Pinterest with nothing stored: the upload question, answered Yes.
    void StartUpload() {
        panel->ShareToPinterest();
        host->RunFor(0.3f);
        // A failed ASSERT returns from this helper only, and the macro needs a function returning
        // void, which is why the dialog is not handed back as a result.
        ASSERT_EQ(DialogTitle(LastDialog()), "LABEL_23");
        PressDialogButton("LABEL_Yes");
        ASSERT_NE(panel->uploadDialog(), nullptr);
        EXPECT_EQ(DialogTitle(panel->uploadDialog()), "LABEL_37");
        // Button 0 of the wait dialog is Cancel. It starts disabled and is released by a failure
        // or by the thirty second limit.
        EXPECT_FALSE(panel->uploadDialog()->buttons[0]->m_Button()->interactable());
        // The list must hold exactly this one path, so a test that starts several uploads has to
        // clear it between rounds.
        ASSERT_EQ(sharing->uploads, (std::vector<std::string>{gifPath}));
    }
    // False has two meanings here: no wait dialog is open, or its Cancel is still disabled.
    bool CancelUsable() {
        DDialog* wait = panel->uploadDialog();
        return wait && wait->buttons[0]->m_Button()->interactable();
    }
};

TEST_F(ShareTest, SaveCopiesTheGifIntoTheGifAlbumOnceAndSaysSaved) {
    OpenLoaded();
    DButton* save = engine::GameObject::Find("Btn_Save")->GetComponent<DButton>();
    // The button is passed along so that the panel can disable it once the copy has succeeded.
    panel->Save(save);
    host->RunFor(0.3f);
    EXPECT_EQ(DialogMessage(LastDialog()), "LABEL_65");
    PressDialogButton("LABEL_Yes");
    std::vector<fs::path> saved;
    // The iterator throws when the folder is absent, so this line also requires that saving
    // created the album.
    for (const auto& entry : fs::directory_iterator(galleryRoot.Path() / "My GIF")) saved.push_back(entry.path());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].extension(), ".gif");
    EXPECT_EQ(fs::file_size(saved[0]), fs::file_size(gifPath));
    EXPECT_EQ(DialogTitle(LastDialog()), "LABEL_43");
    EXPECT_FALSE(save->m_Button()->interactable());
}

TEST_F(ShareTest, AnUnwritableAlbumGivesTheErrorAndTheButtonStaysUsable) {
    // The temporary stream is closed at the end of this statement, so the blocking file is on disk
    // before the panel opens. A folder of the same name cannot be created over it.
    std::ofstream(galleryRoot.Path() / "My GIF") << "a file where the album folder should be";
    OpenLoaded();
    DButton* save = engine::GameObject::Find("Btn_Save")->GetComponent<DButton>();
    panel->Save(save);
    PressDialogButton("LABEL_Yes");
    EXPECT_EQ(DialogMessage(LastDialog()), "LABEL_GifSaveFailed");
    EXPECT_TRUE(save->m_Button()->interactable());
}

TEST_F(ShareTest, SavingAFrameHandsTheShownTextureAndResumesOnlyWhatWasPlaying) {
    std::vector<std::string> folders;
    engine::Texture* handed = nullptr;
    // Both locals are captured by reference and outlive the two rounds; the callback runs while
    // Yes is being pressed.
    actions.m_OnSaveSingleFrame = [&](engine::Texture* frame, const std::string& folder) {
        handed = frame;
        folders.push_back(folder);
    };
    OpenLoaded();
    panel->SaveThisFrame();
    host->RunFor(0.3f);
    EXPECT_EQ(DialogMessage(LastDialog()), "LABEL_64");
    EXPECT_EQ(ButtonTitles(LastDialog()), (std::vector<std::string>{"LABEL_No", "LABEL_Yes"}));
    // Read while the question is still open, so it is the frame the user was looking at when
    // answering.
    engine::Texture* shown = panel->m_Image->texture();
    PressDialogButton("LABEL_Yes");
    EXPECT_EQ(folders, (std::vector<std::string>{"My PHOTO"}));
    EXPECT_EQ(handed, shown);
    EXPECT_EQ(panel->Player()->State(), LoopkitPlayerComponent::PlayerState::Playing);

    // The second round starts paused, and the answer must leave it paused, whereas the first round
    // went back to playing.
    panel->Pause();
    panel->SaveThisFrame();
    PressDialogButton("LABEL_Yes");
    EXPECT_EQ(folders.size(), 2u);
    EXPECT_EQ(panel->Player()->State(), LoopkitPlayerComponent::PlayerState::Pause);
}

// Stored links are shared at once, also offline; each button takes its own link.
TEST_F(ShareTest, StoredLinksAreSharedOfflineEachButtonWithItsLink) {
    struct Case {
        std::string url, bitly;
        void (LumoraLoopkitPreviewSharePanel::*press)(DButton*);
        // Not compared in rows that expect the dialog, hence the 0 there.
        int target;
        std::string shared;  // empty: the cannot-share dialog
    };
    const std::string url = "https://media.example/g1.gif", bitly = "https://short.example/g1";
    // Facebook and Twitter take the short link and Pinterest the full one. With no short link
    // Facebook gets the dialog instead of falling back to the full link, while Pinterest is
    // unaffected. The last row has a stored address that is not a web address, which is refused
    // even though a short link exists.
    const Case cases[] = {
        {url, bitly, &LumoraLoopkitPreviewSharePanel::ShareToFacebook, int(Target::Facebook), bitly},
        {url, bitly, &LumoraLoopkitPreviewSharePanel::ShareToTwitter, int(Target::Twitter_Mobile), bitly},
        {url, bitly, &LumoraLoopkitPreviewSharePanel::ShareToPinterest, int(Target::Pinterest), url},
        {url, "", &LumoraLoopkitPreviewSharePanel::ShareToFacebook, 0, ""},
        {url, "", &LumoraLoopkitPreviewSharePanel::ShareToPinterest, int(Target::Pinterest), url},
        {"javascript:alert(1)", bitly, &LumoraLoopkitPreviewSharePanel::ShareToPinterest, 0, ""},
    };
    OpenLoaded();
    for (const Case& c : cases) {
        // Emptied for each row, so that the size check counts this press alone.
        sharing->shares.clear();
        Store(c.url, c.bitly);
        (panel.Get()->*c.press)(nullptr);
        host->RunFor(0.3f);
        if (c.shared.empty()) {
            EXPECT_TRUE(sharing->shares.empty()) << c.url << " " << c.bitly;
            EXPECT_EQ(DialogTitle(LastDialog()), "LABEL_75");
            PressDialogButton("LABEL_Back");
            continue;
        }
        ASSERT_EQ(sharing->shares.size(), 1u) << c.shared;
        EXPECT_EQ(sharing->shares[0].platform, c.target);
        EXPECT_EQ(sharing->shares[0].shareUrl, c.shared);
        EXPECT_EQ(sharing->shares[0].imageUrl, c.shared);
        EXPECT_EQ(sharing->shares[0].description, "From Lumora");
        EXPECT_EQ(sharing->shares[0].phone, "19876543210");
    }
    sharing->shares.clear();
    Store(url, bitly);
    // The general entry takes the target as a number, without a button, and shares the stored
    // record in the same way.
    panel->ShareGif_Giphy(int(Target::Telegram));
    ASSERT_EQ(sharing->shares.size(), 1u);
    EXPECT_EQ(sharing->shares[0].platform, int(Target::Telegram));
}

TEST_F(ShareTest, CopyLinkAndMailUseTheServiceLinkAndOpenNoShareSite) {
    Store("https://media.example/g1.gif", "https://short.example/g1");
    OpenLoaded();
    panel->CopyGifLink();
    // The full link is copied, not the short one, although both are stored.
    EXPECT_EQ(clipboard->Copied(), (std::vector<std::string>{"https://media.example/g1.gif"}));
    EXPECT_FALSE(engine::GameObject::FindObjectsOfType<DBubbleMessage>().empty());
    panel->SendEmail();
    EXPECT_EQ(sharing->mails, (std::vector<std::string>{"Share a GIF|\nhttps://media.example/g1.gif\n\nFrom Lumora"}));
    EXPECT_TRUE(sharing->shares.empty());
}

TEST_F(ShareTest, AnUploadStoresTheLinksSharesThemAndClosesTheWaitDialog) {
    Online();
    OpenLoaded();
    StartUpload();
    KeepScreenshot("preview-uploading.png");
    // Answers the upload with a new id. The panel must then ask for the record of exactly that id,
    // and nothing is stored until the lookup has answered too.
    sharing->pendingUpload("g7");
    EXPECT_EQ(sharing->askedIds, (std::vector<std::string>{"g7"}));
    sharing->pendingRecords({{"g7", "https://media.example/g7.gif", "https://short.example/g7"}});
    const auto stored = sharing->LoadGifGalleryInfo("SharedGif", "GIF_2024-01-02-03-04-05");
    EXPECT_TRUE(stored.isSaved);
    EXPECT_EQ(stored.giphyGifId, "g7");
    EXPECT_EQ(stored.giphyGifUrl, "https://media.example/g7.gif");
    EXPECT_EQ(stored.giphyGifBitlyUrl, "https://short.example/g7");
    ASSERT_EQ(sharing->shares.size(), 1u);
    // The share started for Pinterest continues by itself after the lookup, with the full link.
    EXPECT_EQ(sharing->shares[0].shareUrl, "https://media.example/g7.gif");
    host->RunFor(0.5f);
    EXPECT_EQ(panel->uploadDialog(), nullptr);
}

// What goes wrong on the way: the wait dialog stays with a usable Cancel, or closes, and
// nothing is stored.
TEST_F(ShareTest, FailedOrEmptyAnswersStoreNothing) {
    enum class Step { UploadFails, LookupFails, EmptyList, NotAWebAddress };
    // The flag tells whether the wait dialog remains. A failure callback keeps it open with Cancel
    // released; a lookup that answers without a usable record closes it.
    const std::pair<Step, bool> cases[] = {
        {Step::UploadFails, true}, {Step::LookupFails, true}, {Step::EmptyList, false}, {Step::NotAWebAddress, false}};
    Online();
    OpenLoaded();
    for (const auto& [step, dialogStays] : cases) {
        StartUpload();
        if (step == Step::UploadFails) {
            // The lookup callback is left alone in this branch, since a failed upload yields no id
            // to look up.
            sharing->pendingUploadFailure();
        } else {
            sharing->pendingUpload("g8");
            if (step == Step::LookupFails) sharing->pendingRecordsFailure();
            if (step == Step::EmptyList) sharing->pendingRecords({});
            if (step == Step::NotAWebAddress) sharing->pendingRecords({{"g8", "file:///etc/passwd", ""}});
        }
        host->RunFor(0.5f);
        // Also a condition for the next round: with a link stored, the panel would share at once
        // and the upload question would not appear.
        EXPECT_TRUE(sharing->stored.empty()) << int(step);
        EXPECT_TRUE(sharing->shares.empty()) << int(step);
        EXPECT_EQ(panel->uploadDialog() != nullptr, dialogStays) << int(step);
        if (dialogStays) {
            EXPECT_TRUE(CancelUsable()) << int(step);
            // Dismisses the remaining dialog so that the next round starts without one.
            PressDialogButton("LABEL_Cancel");
        }
        sharing->uploads.clear();
    }
}

TEST_F(ShareTest, TheWaitDialogsCancelBecomesUsableAfterThirtySeconds) {
    Online();
    OpenLoaded();
    StartUpload();
    // 29.5 s is still below the limit; the further 0.6 s make 30.1 s and pass it.
    host->RunFor(29.5f);
    EXPECT_FALSE(CancelUsable());
    host->RunFor(0.6f);
    EXPECT_TRUE(CancelUsable());
}

TEST_F(ShareTest, AFileOfFiftyMegabytesCannotBeUploaded) {
    Online();
    // 52428800 bytes are 50 x 1024 x 1024, so the size reads as exactly 50, and that value is
    // already refused. The file is enlarged before the panel opens it.
    fs::resize_file(gifPath, 52428800);  // the GIF's trailer comes first; the rest is never read
    OpenLoaded();
    EXPECT_FLOAT_EQ(panel->fileSize(), 50.0f);
    panel->ShareToPinterest();
    host->RunFor(0.3f);
    DDialog* question = LastDialog();
    EXPECT_EQ(DialogTitle(question), "LABEL_23");
    EXPECT_NE(DialogMessage(question).find("<color=#c80000ff>\n\n( > 50MB )</color>"), std::string::npos)
        << DialogMessage(question);
    EXPECT_FALSE(DialogButton(question, "LABEL_Yes")->m_Button()->interactable());
    KeepScreenshot("preview-upload-question-50mb.png");
}

TEST_F(ShareTest, TheEditorPageOpensOnlyWhenSwitchedOnAndAWebAddress) {
    struct Case {
        bool on;
        std::string url;
        bool opened;
    };
    // Both conditions must hold: the switch is on and the text is an http(s) address with a host.
    // The last row has the right scheme but an empty host.
    const Case cases[] = {{true, "https://editor.example/new", true},
                          {false, "https://editor.example/new", false},
                          {true, "ftp://editor.example/new", false},
                          {true, "", false},
                          {true, "https:///no-host", false}};
    OpenLoaded();
    for (const Case& c : cases) {
        DPlayerPref::LumoraEnableGiphyEditor(c.on);
        DPlayerPref::LumoraGiphyEditorURL(c.url);
        // The opener's list keeps growing over the rows, so each row compares the difference.
        const std::size_t before = links->Opened().size();
        panel->OpenGiphyEditor();
        host->RunFor(0.3f);
        EXPECT_EQ(links->Opened().size() - before, c.opened ? 1u : 0u) << c.url;
        if (!c.opened) {
            EXPECT_EQ(DialogMessage(LastDialog()), "LABEL_78") << c.url;
            PressDialogButton("LABEL_Cancel");
        }
    }
    EXPECT_EQ(links->Opened(), (std::vector<std::string>{"https://editor.example/new"}));
}

}  // namespace
