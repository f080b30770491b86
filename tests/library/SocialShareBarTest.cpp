/*
 * Drives the share bar as a user would and checks copying, uploading, saving, sharing and closing.
 * Each test opens a bar over a local or a web GIF, calls an action, answers the dialog that
 * follows and then looks at the outcome in the clipboard, the opened links, the share sheet, the
 * folders or the stored share info. Local GIFs are known by their file name without extension,
 * which is the key into the "SharedGif" store. Timing matters throughout: dialogs and slides need
 * host time, while downloads and uploads are waited for by condition.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ShareBarFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/RawImage.h"
#include "gif/Lkp.h"
#include "library/share/GifSocialShare.h"
#include "ui/DBubbleMessage.h"

namespace {

namespace fs = std::filesystem;
using librarytest::RunUntil;

class SocialShareBarTest : public librarytest::ShareBarFixture {
protected:
    // Asks the manager afresh on each call, so it also works after a test has made it forget its
    // stores.
    SaveManager::GifGalleryInfo Stored(const std::string& key) {
        return SaveManager::GetSaveManager("SharedGif").LoadGifGalleryInfo(key);
    }
    static std::vector<fs::path> FilesIn(const fs::path& folder) {
        std::vector<fs::path> files;
        // With an error code the iterator does not throw: a folder that was never created gives an
        // empty list, which tests use as "nothing was saved".
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(folder, ignored))
            if (entry.is_regular_file()) files.push_back(entry.path());
        return files;
    }
    static std::string Read(const fs::path& path) {
        // Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as
        // an empty string.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static bool Registered(const engine::GameObject* go) {
        for (const auto& open : DDialogManager::allDialogsGO)
            if (open.Get() == go) return true;
        return false;
    }
    // Counts exact matches, so a test can prove that a toast appeared once and not twice.
    static std::size_t Bubbles(const std::string& text) {
        std::size_t count = 0;
        for (DBubbleMessage* bubble : engine::GameObject::FindObjectsOfType<DBubbleMessage>())
            if (bubble->label_Message && bubble->label_Message->title && bubble->label_Message->title->text() == text) ++count;
        return count;
    }
    // Copy on a local GIF, answered Yes: the upload's progress dialog.
    DDialog* StartUpload(SocialShareBar* bar) {
        bar->Copy();
        host.RunFor(0.3f);
        EXPECT_EQ(Title(LastDialog()), "LABEL_67");
        EXPECT_EQ(Message(LastDialog()), "LABEL_68");
        DButton* yes = DialogButton(LastDialog(), "LABEL_Yes");
        EXPECT_NE(yes, nullptr);
        if (!yes) return nullptr;
        yes->m_Button()->onClick().Invoke();
        // Read without running a frame: the press itself must open the progress dialog. Callers
        // keep it in a Ref, since it may be destroyed while they wait.
        DDialog* wait = LastDialog();
        EXPECT_EQ(Title(wait), "LABEL_37");
        return wait;
    }
};

TEST_F(SocialShareBarTest, LocalSetupReadsStoredInfoAndHidesBelowItsPlace) {
    // Stored before the bar is made, because the bar reads its id and links during setup. "GIF_A"
    // matches the file GIF_A.gif.
    SaveManager::GetSaveManager("SharedGif").SaveGifGalleryDict("GIF_A", true, "Gf0007", "https://x.test/g", "");
    SocialShareBar* bar = LocalBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isSaved());
    EXPECT_EQ(bar->gifId(), "Gf0007");
    EXPECT_EQ(bar->gifUrl(), "https://x.test/g");
    EXPECT_TRUE(Registered(bar->gameObject()));

    // Compared with the bar's own shown position, so the test holds wherever the layout puts it:
    // same x, and y lower by 250.
    const engine::Vector3 shown = bar->containerShowPos();
    EXPECT_EQ(bar->containerHidePos().x, shown.x);
    EXPECT_EQ(bar->containerHidePos().y, shown.y - 250);
    // Slides in from the hidden place and ends exactly on its own.
    EXPECT_EQ(bar->m_ContainerRT->anchoredPosition().y, shown.y - 250);
    host.RunFor(0.4f);
    EXPECT_EQ(bar->m_ContainerRT->anchoredPosition().y, shown.y);
}

TEST_F(SocialShareBarTest, LocalCopyUploadsLooksUpStoresAndOffersBothLinks) {
    SocialShareBar* bar = LocalBar();
    host.RunFor(0.3f);
    // The Ref turns false once the dialog is destroyed, so closing can be checked without touching
    // a dead object.
    const engine::Ref<DDialog> wait(StartUpload(bar));
    ASSERT_TRUE(WaitForDialog("LABEL_69"));
    EXPECT_EQ(service.UploadCount(), 1);
    // The progress dialog needs time to animate out after the links dialog has opened.
    host.RunFor(0.5f);
    EXPECT_FALSE(wait) << "the progress dialog closes once the links are known";

    DDialog* links = LastDialog();
    // Both links are known, so each gets its own button: pressing LABEL_92 copies the short one.
    EXPECT_EQ(ButtonTitles(links), (std::vector<std::string>{"LABEL_92", "LABEL_93", "LABEL_Cancel"}));
    const std::string shortLink = service.BaseUrl() + "/s/Up0001";
    EXPECT_NE(Message(links).find(shortLink), std::string::npos);
    EXPECT_NE(Message(links).find("\n"), std::string::npos) << "one line per link";

    // The share info of the file keeps what the service said, and a new bar reads it back.
    const SaveManager::GifGalleryInfo info = Stored("GIF_A");
    EXPECT_EQ(info.giphyGifId, "Up0001");
    EXPECT_EQ(info.giphyGifBitlyUrl, shortLink);
    ASSERT_TRUE(info.giphyGifUrl.has_value());
    EXPECT_EQ(info.giphyGifUrl->rfind(service.BaseUrl() + "/gifs/", 0), 0u);

    Press("LABEL_92");
    EXPECT_EQ(clipboard->Copied(), (std::vector<std::string>{shortLink}));
    EXPECT_EQ(Bubbles("LABEL_41"), 1u);

    SaveManager::ForgetAll();  // as after a restart
    SocialShareBar* again = LocalBar();
    EXPECT_EQ(again->gifBitlyUrl(), shortLink);
    again->Copy();
    host.RunFor(0.3f);
    // The links come from the stored info after the restart, so the upload count below stays at 1.
    EXPECT_EQ(Title(LastDialog()), "LABEL_69") << "a GIF uploaded before goes straight to its links";
    EXPECT_EQ(service.UploadCount(), 1);
}

TEST_F(SocialShareBarTest, UploadFailureMarksTheProgressDialogAndStoresNothing) {
    SocialShareBar* bar = LocalBar();
    host.RunFor(0.3f);
    // Set before the upload starts, so that its request meets the failure.
    service.Misbehave(testservers::FakeGifService::Failure::Status500);
    const engine::Ref<DDialog> wait(StartUpload(bar));
    // The dialog is checked first, because the Ref may be empty by the time the condition runs.
    // The label is looked for as a part, as colour markup surrounds it.
    ASSERT_TRUE(RunUntil(host, [&] { return wait && Title(wait.Get()).find("LABEL_71") != std::string::npos; }));
    EXPECT_NE(Title(wait.Get()), "LABEL_71") << "the failure title is coloured";
    // The failure itself frees the button; the user need not sit out the 15 s wait.
    EXPECT_TRUE(Usable(wait->buttons[0].Get()));
    EXPECT_FALSE(Stored("GIF_A").giphyGifUrl.has_value());
    // Neither the store nor the open bar may keep a link, or the next Copy would offer one that
    // does not exist.
    EXPECT_TRUE(bar->gifUrl().empty());
    Press("LABEL_Cancel");
    EXPECT_FALSE(wait);
}

TEST_F(SocialShareBarTest, CancelWaitsFifteenSecondsWhenTheClientSendsNothing) {
    environment.Set("LUMORA_GIF_UPLOAD_KEY", "");
    SocialShareBar* bar = LocalBar();
    host.RunFor(0.3f);
    // No reply will come to end the wait, so only the timer can free Cancel. After 10 s it is
    // still locked; after 7 more, 17 s in all, the 15 s have passed.
    const engine::Ref<DDialog> wait(StartUpload(bar));
    ASSERT_TRUE(wait);
    DButton* cancel = wait->buttons[0].Get();
    EXPECT_FALSE(Usable(cancel));
    host.RunFor(10);
    EXPECT_TRUE(wait) << "Cancel does nothing before 15 s";
    EXPECT_FALSE(Usable(cancel));
    host.RunFor(7);
    ASSERT_TRUE(Usable(cancel));
    Press("LABEL_Cancel");
    EXPECT_FALSE(wait);
    EXPECT_EQ(service.UploadCount(), 0);
}

TEST_F(SocialShareBarTest, CopyOffersOnlyTheKnownLinks) {
    const std::string link = MediaUrl("Gf0001");
    // The last field is the short link. It is empty here, so its button LABEL_92 is missing and
    // the message has a single line.
    SocialShareBar* onlyLink = WebBar({"Gf0001", "", link, ""}, link);
    onlyLink->Copy();
    host.RunFor(0.3f);
    EXPECT_EQ(ButtonTitles(LastDialog()), (std::vector<std::string>{"LABEL_93", "LABEL_Cancel"}));
    EXPECT_EQ(Message(LastDialog()).find('\n'), std::string::npos);
    Press("LABEL_93");
    EXPECT_EQ(clipboard->Copied(), (std::vector<std::string>{link}));

    // An id alone makes a web GIF with nothing to copy: a toast, no dialog, no upload.
    SocialShareBar* nothing = WebBar({"Gf0002", "", "", ""}, "");
    // Counted beforehand because dialogs from the first half may still exist; what matters is that
    // Copy adds none.
    const std::size_t dialogs = Dialogs().size();
    nothing->Copy();
    host.RunFor(0.3f);
    EXPECT_EQ(Dialogs().size(), dialogs);
    EXPECT_EQ(Bubbles("LABEL_42"), 1u);
    EXPECT_EQ(service.UploadCount(), 0);
}

TEST_F(SocialShareBarTest, ShareSitesGetTheShareLinkAndLineTheShortOne) {
    // The two links differ on purpose, so a site that gets the wrong one fails the comparison.
    const std::string link = MediaUrl("Gf0003"), shortLink = "https://short.test/Gf0003";
    SocialShareBar* bar = WebBar({"Gf0003", "", link, shortLink}, link);
    using Social = GifSocialShare::Social;
    struct Case {
        Social site;
        std::string shared;
    } cases[] = {{Social::Facebook, link}, {Social::LineMe, shortLink}, {Social::Whatsapp, link}, {Social::Reddit, link}};
    for (const Case& c : cases) {
        bar->ShareGif_Giphy(static_cast<int>(c.site));
        ASSERT_FALSE(links->Opened().empty());
        // The expected address comes from the same builder the bar uses, so this checks which link
        // and texts the bar passes, not how each site's address is put together.
        EXPECT_EQ(links->Opened().back(), GifSocialShare()._MakeUrl(c.site, "A title", "A description", link, c.shared,
                                                                    GifSocialShare::kNoPhoneNumber, ""))
            << static_cast<int>(c.site);
    }
    // Without a short link LINE gets the share link too.
    SocialShareBar* noShort = WebBar({"Gf0004", "", link, ""}, link);
    noShort->ShareGif_Giphy(static_cast<int>(Social::LineMe));
    EXPECT_EQ(links->Opened().back(), GifSocialShare()._MakeUrl(Social::LineMe, "A title", "A description", link, link,
                                                                GifSocialShare::kNoPhoneNumber, ""));

    bar->SendEmail();
    // The body is the description, a blank line and the link, escaped as one text so that its line
    // breaks survive in the address.
    EXPECT_EQ(links->Opened().back(), "mailto:?subject=" + GifSocialShare::_EscapeURL("A title") + "&body=" +
                                          GifSocialShare::_EscapeURL("A description\n\n" + link + "\n\n"));
}

class SocialShareBarSaveTest : public SocialShareBarTest {
protected:
    // Plays the service's GIF under a player name until the player holds its bytes.
    void PlayUntilLoaded(const std::string& url, const std::string& playerName) {
        auto go = engine::New<engine::GameObject>("Shown", std::make_unique<engine::RectTransform>());
        go->transform()->SetParent(top->transform(), false);
        Lkp::iPlayGif(url, go->AddComponent<engine::RawImage>(), playerName);
        ASSERT_TRUE(RunUntil(host, [&] {
            // The player, its component and its bytes appear one after another, so each is checked
            // before the next is used.
            std::shared_ptr<LoopkitPlayer> player = Lkp::iGetPlayer(playerName);
            return player && player->playerComponent() && player->playerComponent()->GetBytes();
        }));
    }
    fs::path Albums() const { return data.Path() / "albums"; }
};

TEST_F(SocialShareBarSaveTest, WebGifWithLoadedPlayerIsWrittenAtOnceWithoutDialog) {
    const std::string link = MediaUrl("Gf0005");
    // The bar finds the player by this name, so it must match the one given to WebBar below.
    PlayUntilLoaded(link, "LibraryFullsize");
    SocialShareBar* bar = WebBar({"Gf0005", "", link, ""}, link, "LibraryFullsize");
    // Playing has already fetched the GIF. Clearing the list here means that any request seen
    // later comes from saving.
    service.ClearRequests();
    bar->Save_InAppGallery();
    host.RunFor(0.3f);
    EXPECT_EQ(Message(LastDialog()), "LABEL_66");
    Press("LABEL_Yes");
    host.RunFor(0.5f);

    const std::vector<fs::path> saved = FilesIn(galleryFolder);
    ASSERT_EQ(saved.size(), 1u);
    // The rest of the name is made up at saving time, so only the prefix can be checked.
    EXPECT_EQ(saved[0].filename().string().rfind("GIF_", 0), 0u);
    EXPECT_EQ(Read(saved[0]), service.Media("Gf0005", "giphy.gif"));
    EXPECT_TRUE(service.Requests().empty()) << "nothing is downloaded again";
    EXPECT_TRUE(Dialogs().empty());
    // Only the button that was used is locked; the device album can still be saved to.
    EXPECT_FALSE(Usable(bar->m_DBtnInAppSave.Get()));
    EXPECT_TRUE(Usable(bar->m_DBtnSave.Get()));
    EXPECT_TRUE(bar->hasSavedInCurrentView());
    // The stored info is keyed by the new file's name without extension, which is how a later bar
    // over that file finds it.
    const SaveManager::GifGalleryInfo info = Stored(saved[0].stem().string());
    EXPECT_TRUE(info.isSaved);
    EXPECT_EQ(info.giphyGifId, "Gf0005");
}

TEST_F(SocialShareBarSaveTest, WebGifWithoutPlayerIsDownloadedIntoTheAlbum) {
    // The album save asks for storage access first, so the permission must be settled before the
    // bar is used.
    GrantStorage();
    const std::string link = MediaUrl("Gf0006");
    SocialShareBar* bar = WebBar({"Gf0006", "", link, ""}, link, "NoSuchPlayer");
    bar->Save_DeviceGallery();
    host.RunFor(0.3f);
    EXPECT_EQ(Message(LastDialog()), "LABEL_65");
    Press("LABEL_Yes");
    // The download takes an unknown number of frames, so this waits for the message instead of a
    // fixed time.
    ASSERT_TRUE(RunUntil(host, [&] { return Message(LastDialog()) == "LABEL_43"; }));
    const std::vector<fs::path> saved = FilesIn(Albums() / Common::CommonPathName::Instance().NativeGifFolderName);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].extension(), ".gif");
    EXPECT_EQ(Read(saved[0]), service.Media("Gf0006", "giphy.gif"));
    EXPECT_FALSE(Usable(bar->m_DBtnSave.Get()));
    // Saving to the album must leave the in-app gallery untouched.
    EXPECT_TRUE(FilesIn(galleryFolder).empty());
}

TEST_F(SocialShareBarSaveTest, FailedDownloadSaysSoAndStillDisablesTheButton) {
    const std::string link = service.BaseUrl() + "/media/NoSuch/giphy.gif";
    SocialShareBar* bar = WebBar({"NoSuch", "", link, ""}, link);
    bar->Save_InAppGallery();
    Press("LABEL_Yes");
    ASSERT_TRUE(RunUntil(host, [&] { return Message(LastDialog()) == "LABEL_71"; }));
    EXPECT_FALSE(Usable(bar->m_DBtnInAppSave.Get()));
    EXPECT_TRUE(FilesIn(galleryFolder).empty());
}

TEST_F(SocialShareBarSaveTest, LocalGifIsCopiedIntoTheGalleryUnderANewNameWithItsShareInfo) {
    // Stored as not saved on purpose: the copy's own entry must turn the flag on while it takes
    // over the id and link.
    SaveManager::GetSaveManager("SharedGif").SaveGifGalleryDict("GIF_A", false, "Up0009", "https://x.test/g", "");
    SocialShareBar* bar = LocalBar();
    bar->Save_InAppGallery();
    Press("LABEL_Yes");
    // No waiting for a condition here: copying a local file finishes within the time Press runs.
    EXPECT_EQ(Message(LastDialog()), "LABEL_43");
    EXPECT_EQ(ButtonTitles(LastDialog()), (std::vector<std::string>{"LABEL_Back"}));
    const std::vector<fs::path> saved = FilesIn(galleryFolder);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(Read(saved[0]), Read(gifPath));
    const SaveManager::GifGalleryInfo info = Stored(saved[0].stem().string());
    EXPECT_TRUE(info.isSaved);
    EXPECT_EQ(info.giphyGifId, "Up0009");
    EXPECT_EQ(info.giphyGifUrl, "https://x.test/g");
    EXPECT_FALSE(Usable(bar->m_DBtnInAppSave.Get()));
}

TEST_F(SocialShareBarSaveTest, LocalGifThatIsGoneIsNotReportedAsSaved) {
    SocialShareBar* bar = LocalBar();
    // Removed only after the bar was built, so that the copy fails and not the setup.
    fs::remove(gifPath);
    bar->Save_InAppGallery();
    Press("LABEL_Yes");
    EXPECT_EQ(Message(LastDialog()), "LABEL_71");
    EXPECT_FALSE(bar->isSaved());
    EXPECT_TRUE(FilesIn(galleryFolder).empty());
}

TEST_F(SocialShareBarSaveTest, AlbumSaveWithoutPermissionDoesNothing) {
    platform::PermissionPolicy::Instance().UserAnswer(platform::PermissionKind::Storage,
                                                      platform::PermissionStatus::Denied);
    SocialShareBar* bar = LocalBar();
    bar->Save_DeviceGallery();
    host.RunFor(0.5f);
    // Goes through all open dialogs, since another one may be showing; what must not appear is the
    // question whether to save.
    for (DDialog* dialog : Dialogs()) EXPECT_NE(Message(dialog), "LABEL_65");
    EXPECT_TRUE(Usable(bar->m_DBtnSave.Get()));
    EXPECT_FALSE(bar->hasSavedInCurrentView());
}

TEST_F(SocialShareBarSaveTest, ShareSheetGetsTheFirstFrameAsPng) {
    const fs::path shared = data.Path() / "share_Temp.png";
    {
        // The inner block closes the stream, so the old picture is on disk before sharing starts
        // and the test can tell that it was replaced.
        std::ofstream stale(shared);
        stale << "old";
    }
    const std::string link = MediaUrl("Gf0008");
    PlayUntilLoaded(link, "LibraryFullsize");
    // Having the GIF's bytes does not mean its frames are decoded, and the picture is made from
    // the first frame.
    ASSERT_TRUE(RunUntil(host, [&] {
        auto frames = Lkp::iGetPlayer("LibraryFullsize")->gifTextures();
        return frames && !frames->empty();
    }));
    WebBar({"Gf0008", "", link, ""}, link, "LibraryFullsize")->MobileNativeShare();
    // Checked without running a frame: with a decoded player the sheet is called directly.
    ASSERT_EQ(sheet->Shared().size(), 1u);
    const platform::ShareRequest request = sheet->Shared()[0];
    EXPECT_EQ(request.body, "A description\n\n" + link + "\n\n");
    EXPECT_EQ(request.subject, "A title");
    EXPECT_EQ(request.link, link);
    EXPECT_EQ(request.contentType, "image/png");
    EXPECT_TRUE(request.useChooser);
    EXPECT_EQ(request.chooserTitle, "LABEL_98");
    EXPECT_EQ(request.file, shared);
    // A PNG file starts with one marker byte followed by the letters PNG, so characters 1 to 3
    // identify it.
    EXPECT_EQ(Read(shared).substr(1, 3), "PNG");

    // A local GIF has no player of the bar's: its file's first frame is decoded.
    LocalBar()->MobileNativeShare();
    // Decoding the file takes some frames, so this request arrives later, unlike the first.
    ASSERT_TRUE(RunUntil(host, [&] { return sheet->Shared().size() == 2; }));
    EXPECT_EQ(sheet->Shared()[1].file, shared);
    EXPECT_EQ(Read(shared).substr(1, 3), "PNG");

    // Nothing to take a picture from: text and link alone.
    fs::remove(gifPath);
    LocalBar()->MobileNativeShare();
    ASSERT_EQ(sheet->Shared().size(), 3u);
    EXPECT_TRUE(sheet->Shared()[2].file.empty());
    // The picture from the share before is removed too, so it cannot pass for this GIF's.
    EXPECT_FALSE(fs::exists(shared));
}

TEST_F(SocialShareBarTest, CloseSlidesOutCallsTheCloserAndGoes) {
    SocialShareBar* bar = LocalBar();
    host.RunFor(0.3f);
    const engine::Ref<engine::GameObject> go(bar->gameObject());
    bar->Close();
    // The bar leaves the open list at once, before the slide, so it no longer counts as open while
    // it moves.
    EXPECT_FALSE(Registered(go.Get()));
    EXPECT_EQ(closed, 0) << "only once it has slid out";
    host.RunFor(0.4f);
    EXPECT_EQ(closed, 1);
    // The object is destroyed a little after the callback, so the Ref is checked only after two
    // more frames.
    host.RunFrames(2);
    EXPECT_FALSE(go);
}

TEST_F(SocialShareBarTest, CloseButtonCallsTheViewerAndMoreSwitchesTheMenuOnce) {
    SocialShareBar* bar = LocalBar();
    host.RunFor(0.3f);
    bar->m_DBtnClose->m_Button()->onClick().Invoke();
    host.RunFor(0.4f);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(bar) << "the viewer's close takes the bar away, not the button";

    ASSERT_FALSE(bar->m_DButtonMenu->IsShow);
    bar->More();
    // If the second call counted, the menu would go from hidden to shown and back to hidden, and
    // the check below would fail.
    bar->More();  // ignored while the first switch runs
    host.RunFor(0.5f);
    EXPECT_TRUE(bar->m_DButtonMenu->IsShow);
    bar->More();
    host.RunFor(0.5f);
    EXPECT_FALSE(bar->m_DButtonMenu->IsShow);
}

}  // namespace
