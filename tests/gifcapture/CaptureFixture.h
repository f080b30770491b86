/*
 * Brings up the app for a capture test with links, clipboard, network state, sharing and the share
 * bar replaced by objects the test can inspect. SetUp installs these before it creates the host
 * and the UI, and TearDown drops the host before it uninstalls them, so code run by the host meets
 * the replacements throughout. Uploads and look-ups do not finish by themselves: their callbacks
 * are kept until the test calls them. The helpers then run frames, find the newest dialog, read
 * its texts and press its buttons.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../foundation/TempDataFolder.h"
#include "FramesUntil.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/host/ScreenshotFile.h"
#include "engine/host/TestHost.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/ScreenCompositor.h"
#include "foundation/CSVManager.h"
#include "foundation/DPlayerPref.h"
#include "foundation/Locale.h"
#include "gif/LoopkitManager.h"
#include "gifcapture/GifCaptureTemplates.h"
#include "gifcapture/GifShareBar.h"
#include "gifcapture/GifSharing.h"
#include "gifcapture/demo/DemoGif.h"
#include "imaging/files/FilePathName.h"
#include "media/CommonPermissionHandler.h"
#include "platform/Clipboard.h"
#include "platform/NetworkReachability.h"
#include "platform/RecordingClipboard.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/UrlOpener.h"
#include "platform/permissions/PermissionPolicy.h"
#include "platform/support/TempFolder.h"
#include "ui/DDialog.h"
#include "ui/DLabel.h"
#include "ui/DDialogManager.h"
#include "ui/DTopCanvas.h"
#include "ui/UIToolkit.h"

// Stand-in for the GIF library: a share-info store in memory, the shares and mails asked for,
// and uploads and look-ups answered when the test says so.
class SharingStandIn : public GifSharing {
public:
    struct Share {
        int platform;
        std::string imageUrl, shareUrl, description, phone;
    };
    // Keyed by store id and key joined with a slash, so store "a" and key "b" share the entry
    // "a/b". Tests can fill it beforehand or read it afterwards.
    std::map<std::string, GifGalleryInfo> stored;
    std::vector<Share> shares;
    std::vector<std::string> mails;
    std::vector<std::string> uploads;
    // Holds the callbacks of the latest upload; a second Upload replaces them, while uploads keeps
    // both paths. The test calls one of the pair to play success or failure.
    OnUploaded pendingUpload;
    OnFailure pendingUploadFailure;
    OnRecords pendingRecords;
    OnFailure pendingRecordsFailure;
    std::vector<std::string> askedIds;

    // An unknown entry gives a default GifGalleryInfo and adds nothing to the map. The result is a
    // copy, so a change to it reaches the store through SaveGifGalleryDict.
    GifGalleryInfo LoadGifGalleryInfo(const std::string& storeId, const std::string& key) override {
        auto found = stored.find(storeId + "/" + key);
        return found == stored.end() ? GifGalleryInfo{} : found->second;
    }
    void SaveGifGalleryDict(const std::string& storeId, const std::string& key, bool isSaved, const std::string& id,
                            const std::string& url, const std::string& bitlyUrl) override {
        stored[storeId + "/" + key] = {isSaved, id, url, bitlyUrl};
    }
    void ShareTo(int platform, const std::string&, const std::string& description, const std::string& imageUrl,
                 const std::string& shareUrl, const std::string& phone, const std::string&) override {
        shares.push_back({platform, imageUrl, shareUrl, description, phone});
    }
    void SendEmail(const std::string&, const std::string& subject, const std::string& body) override {
        // Subject and body are joined with a bar, so subject "Hi" and body "Look" are recorded as
        // "Hi|Look". The first argument is not recorded.
        mails.push_back(subject + "|" + body);
    }
    void Upload(const std::string& gifPath, OnUploaded onUploaded, OnFailure onFailure) override {
        uploads.push_back(gifPath);
        pendingUpload = std::move(onUploaded);
        pendingUploadFailure = std::move(onFailure);
    }
    void GetByIds(const std::vector<std::string>& ids, OnRecords onRecords, OnFailure onFailure) override {
        // Unlike the upload list, this keeps just the ids of the latest request, in step with the
        // pending callbacks below.
        askedIds = ids;
        pendingRecords = std::move(onRecords);
        pendingRecordsFailure = std::move(onFailure);
    }
};

// Stand-in for the library's share bar: a plain object, hidden at once when asked.
class ShareBarStandIn : public GifShareBar {
public:
    int created = 0, hidden = 0;
    std::string gifPath;
    // Kept so that a test can act as the user closing the bar by calling it.
    std::function<void()> onClose;
    engine::GameObject* Create(engine::Transform* parent, const std::string& path, std::function<void()> close) override {
        ++created;
        gifPath = path;
        onClose = std::move(close);
        auto bar = engine::New<engine::GameObject>("ShareBarStandIn", std::make_unique<engine::RectTransform>());
        bar->transform()->SetParent(parent, false);
        return bar.Get();
    }
    // Counts the request and reports back before returning, so no frames need to run. The bar
    // object is left in place; removing it is up to the caller or its callback.
    void Hide(engine::GameObject*, std::function<void()> onHidden) override {
        ++hidden;
        if (onHidden) onHidden();
    }
};

// A fresh app for each capture test: its own data and gallery folders, the toolkit's and the
// capture screens' templates, a 1080 x 1920 top canvas on a portrait screen, granted permissions,
// a recording link opener and clipboard, the stand-ins above installed, and a demo GIF on disk.
class CaptureFixture : public TempDataFolderTest {
protected:
    void SetUp() override {
        TempDataFolderTest::SetUp();
        ::unsetenv("LUMORA_CONFIG_URL");
        // A third of the 1080 x 1920 reference size on both axes (360 / 1080 = 640 / 1920), so the
        // scaler's width and height factors agree and its match value does not matter.
        engine::Screen::SetResolution(360, 640);
        platform::PermissionPolicy::Instance().Reset();
        platform::UrlOpener::Use(links);
        platform::Clipboard::Use(clipboard);
        platform::NetworkReachability::Use(network);
        GifSharing::Install(sharing);
        GifShareBar::Install(shareBars);
        host = std::make_unique<engine::TestHost>();
        UIToolkit::Initialize();
        GifCaptureTemplates::RegisterAll();
        CSVManager::Instance();
        Locale::labelDict.clear();  // captions and dialogs keep their label keys
        MakeTopCanvas();
        engine::New<engine::GameObject>("CommonPermissionHandler")->AddComponent<CommonPermissionHandler>();
        // Lets the top canvas and the permission handler live through one frame before the test
        // body starts.
        host->RunFrames(1);
        gifPath = (m_Folder / "GIF_2024-01-02-03-04-05.gif").string();
        // The test gets its own copy in its data folder, so changing or deleting it leaves the
        // shared demo file intact for later tests.
        std::filesystem::copy_file(DemoGifOnce(400, 200), gifPath);
    }
    void TearDown() override {
        // Goes first, while the replacements are still installed, so whatever its shutdown calls
        // still reaches them.
        host.reset();
        GifSharing::Install(nullptr);
        GifShareBar::Install(nullptr);
        platform::UrlOpener::Use(nullptr);
        platform::Clipboard::Use(nullptr);
        platform::NetworkReachability::Use(nullptr);
        platform::PermissionPolicy::Instance().Reset();
        // SetUp does not set this clock; clearing it here keeps a fixed time chosen by one test
        // out of the next.
        FilePathName::Clock = nullptr;
        // These lists are static and outlive the fixture, so entries left in them would show up in
        // the next test.
        DDialogManager::allDialogsGO.clear();
        DDialogManager::dDialogs.clear();
        DDialogManager::lockFramerateObjects.clear();
        Locale::labelDict.clear();
        engine::Screen::Reset();
        TempDataFolderTest::TearDown();
    }

    // Encoding is slow under the sanitizers, so each demo GIF is written once per test program.
    static std::filesystem::path DemoGifOnce(int width, int height) {
        // Maps a size to its file for the life of the process. The name holds the process id and
        // the size, so test programs running side by side do not share a file, and 400 x 200 ends
        // in "-400x200.gif".
        static std::map<std::pair<int, int>, std::filesystem::path> written;
        auto& path = written[{width, height}];
        if (path.empty()) {
            path = std::filesystem::temp_directory_path() /
                   ("lumora-capture-" + std::to_string(::getpid()) + "-" + std::to_string(width) + "x" +
                    std::to_string(height) + ".gif");
            // EXPECT is used because the ASSERT macros need a function returning void. The path is
            // stored before the write, so a later call returns it without encoding again.
            EXPECT_TRUE(DemoGif::Write(path.string(), width, height, 8));
        }
        return path;
    }

    static DTopCanvas* MakeTopCanvas() {
        auto go = engine::New<engine::GameObject>("TopCanvas", std::make_unique<engine::RectTransform>());
        go->AddComponent<engine::Canvas>();
        auto* scaler = go->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
        scaler->referenceResolution({1080, 1920});
        scaler->matchWidthOrHeight(0.5f);
        go->AddComponent<engine::GraphicRaycaster>();
        engine::New<engine::GameObject>("EventSystem")->AddComponent<engine::EventSystem>();
        // Added last, so the canvas, scaler and raycaster are already on the object and an event
        // system exists when DTopCanvas arrives.
        return go->AddComponent<DTopCanvas>();
    }

    bool RunUntil(const std::function<bool()>& done, double seconds = 60) { return frames::RunUntil(*host, done, seconds); }

    static DDialog* LastDialog() {
        // Takes the last dialog found, or null when there is none, so callers must check before
        // using it.
        auto dialogs = engine::GameObject::FindObjectsOfType<DDialog>();
        return dialogs.empty() ? nullptr : dialogs.back();
    }
    // Skips empty slots and buttons without a title, so a position in the result may differ from
    // the position in dialog->buttons.
    static std::vector<std::string> ButtonTitles(const DDialog* dialog) {
        std::vector<std::string> titles;
        for (const auto& button : dialog->buttons)
            if (button && button->title) titles.push_back(button->title->text());
        return titles;
    }
    // With equal titles the first button wins; null means that no button has this title.
    static DButton* DialogButton(const DDialog* dialog, const std::string& title) {
        for (const auto& button : dialog->buttons)
            if (button && button->title && button->title->text() == title) return button.Get();
        return nullptr;
    }
    // Presses the button of the dialog shown last once it has scaled in.
    void PressDialogButton(const std::string& title) {
        host->RunFor(0.3f);
        DDialog* dialog = LastDialog();
        // A failed ASSERT leaves just this method: the failure is recorded, but the calling test
        // goes on.
        ASSERT_NE(dialog, nullptr);
        DButton* button = DialogButton(dialog, title);
        ASSERT_NE(button, nullptr) << title;
        // Fires the click handler directly, past the event system and raycaster, so a button that
        // is covered still responds.
        button->m_Button()->onClick().Invoke();
        // Gives what the press set off time to play out before the test looks at the result.
        host->RunFor(0.4f);
    }
    static std::string DialogTitle(const DDialog* dialog) {
        // A missing label and an empty title both give an empty string, so a test cannot tell them
        // apart by this value.
        return dialog->labelTitle && dialog->labelTitle->title ? dialog->labelTitle->title->text() : "";
    }
    static std::string DialogMessage(const DDialog* dialog) {
        return dialog->labelMessage && dialog->labelMessage->title ? dialog->labelMessage->title->text() : "";
    }

    // Keeps the screen as a picture in $LUMORA_SCREENSHOT_DIR, for people to look at.
    static void KeepScreenshot(const std::string& fileName) {
        // Without the variable nothing is saved, so ordinary runs write no pictures and the test's
        // outcome does not depend on them.
        const char* folder = std::getenv("LUMORA_SCREENSHOT_DIR");
        if (!folder) return;
        engine::RenderTexture* screen = engine::ScreenCompositor::ScreenTexture();
        if (!screen) return;
        auto pixels = screen->Pixels();
        engine::SaveScreenshot({pixels.begin(), pixels.end()}, screen->width(), screen->height(),
                               (std::filesystem::path(folder) / fileName).string(), "CaptureTest");
    }

    // Google Test builds a new fixture object for each test, so these recorders start out empty.
    // They are shared pointers because the installed services and the test use the same object.
    std::shared_ptr<platform::RecordingUrlOpener> links = std::make_shared<platform::RecordingUrlOpener>();
    std::shared_ptr<platform::RecordingClipboard> clipboard = std::make_shared<platform::RecordingClipboard>();
    std::shared_ptr<platform::FixedNetworkReachability> network = std::make_shared<platform::FixedNetworkReachability>();
    std::shared_ptr<SharingStandIn> sharing = std::make_shared<SharingStandIn>();
    std::shared_ptr<ShareBarStandIn> shareBars = std::make_shared<ShareBarStandIn>();
    std::unique_ptr<engine::TestHost> host;
    // Must stay above gallery, whose initializer reads this folder's path. Members are destroyed
    // in reverse order, so the environment setting goes before the folder does.
    platform::testing::TempFolder galleryRoot;
    platform::testing::ScopedEnv gallery{"LUMORA_GALLERY_DIR", galleryRoot.Path().string()};
    std::string gifPath;
};
