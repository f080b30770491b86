/*
 * Sets up what a share bar needs to run in a test: a top canvas, a permission handler, the
 * installed sharing hooks, recorders in place of the platform services, and a small GIF on disk.
 * Tests open a bar over the local file or over a GIF of the fake service, press dialog buttons by
 * their captions, and then read the recorders and folders. Much of this state is static, so the
 * destructor puts back what the constructor installed. Dialogs animate, so the helpers advance the
 * host's clock around each press.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LibraryTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "foundation/CSVManager.h"
#include "foundation/Locale.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "gifcapture/GifShareBar.h"
#include "gifcapture/GifSharing.h"
#include "gifcapture/demo/DemoGif.h"
#include "library/LibrarySharingLink.h"
#include "library/share/SaveManager.h"
#include "library/share/SocialShareBar.h"
#include "media/CommonPathName.h"
#include "media/CommonPermissionHandler.h"
#include "media/gallery/GalleryShareInfo.h"
#include "platform/Clipboard.h"
#include "platform/RecordingClipboard.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/UrlOpener.h"
#include "platform/permissions/PermissionPolicy.h"
#include "platform/share/RecordingShareSheet.h"
#include "platform/share/ShareSheet.h"
#include "ui/DButton.h"
#include "ui/DDialog.h"
#include "ui/DDialogManager.h"
#include "ui/DLabel.h"
#include "ui/DTopCanvas.h"
#include "ui/UIToolkit.h"

namespace librarytest {

// The share bar over the fake service, with the library's sharing installed, recorders for the
// URL opener, clipboard and share sheet, a device album folder of its own and a local GIF
// "GIF_A.gif". Captions and dialogs keep their label keys.
class ShareBarFixture : public FakeServiceFixture {
protected:
    ShareBarFixture() {
        // Set before anything below runs, so that album saves land in the temporary folder and not
        // in a real one.
        environment.Set("LUMORA_GALLERY_DIR", (data.Path() / "albums").string());
        UIToolkit::Initialize();
        LibrarySharingLink::Install();
        CSVManager::Instance();
        // With no labels loaded a caption shows its key, which is why tests can compare with texts
        // such as "LABEL_67".
        Locale::labelDict.clear();
        top = MakeTopCanvas();
        engine::New<engine::GameObject>("CommonPermissionHandler")->AddComponent<CommonPermissionHandler>();
        platform::Clipboard::Use(clipboard);
        platform::UrlOpener::Use(links);
        platform::ShareSheet::Use(sheet);
        SaveManager::ForgetAll();
        // The in-app gallery gets its own folder, so a test can tell a gallery save from an album
        // save by where the file appears.
        galleryFolder = data.Path() / Common::CommonPathName::Instance().GifFolderName;
        std::filesystem::create_directories(galleryFolder);
        Common::CommonPathName::Instance().GifGalleryDirectory = galleryFolder.string();
        gifPath = (data.Path() / "GIF_A.gif").string();
        EXPECT_TRUE(DemoGif::Write(gifPath, 64, 48, 3));
        // Gives the objects just created one frame before the test body starts.
        host.RunFrames(1);
    }
    ~ShareBarFixture() override {
        // These hooks, recorders and dialog lists are static and outlive the fixture. Left in
        // place, they would carry one test's objects and its temporary paths into the next test.
        GifSharing::Install(nullptr);
        GifShareBar::Install(nullptr);
        GalleryShareInfo::deleteGifGalleryInfo = nullptr;
        platform::Clipboard::Use(nullptr);
        platform::UrlOpener::Use(nullptr);
        platform::ShareSheet::Use(nullptr);
        platform::PermissionPolicy::Instance().Reset();
        Common::CommonPathName::Instance().GifGalleryDirectory.clear();
        DDialogManager::allDialogsGO.clear();
        DDialogManager::dDialogs.clear();
        DDialogManager::lockFramerateObjects.clear();
        SaveManager::ForgetAll();
        Locale::labelDict.clear();
    }

    // The viewer's way: a bar over the local GIF, made by the installed maker.
    SocialShareBar* LocalBar() {
        // The closing callback captures this fixture and only counts, so a test can see both
        // whether and when the bar called it.
        engine::GameObject* bar = GifShareBar::Current()->Create(top->transform(), gifPath, [this] { ++closed; });
        return bar ? bar->GetComponent<SocialShareBar>() : nullptr;
    }
    // The GIF library's way: a bar filled with one GIF of the service.
    SocialShareBar* WebBar(const GifItemData& gif, const std::string& link, const std::string& playerName = "") {
        using ResourcesManager::PrefabLoader;
        auto* bar = PrefabLoader::Load<SocialShareBar>(PrefabLoader::ID::SocialShareBar_Prefab, top->transform());
        // Title and description are fixed, and tests expect these exact words in shared links and
        // mails. The player name tells the bar which running player shows the GIF; it is empty
        // when there is none.
        if (bar) bar->SetGifDataAndShareInfo(gif, link, "A title", "A description", playerName);
        host.RunFrames(1);
        return bar;
    }
    std::string MediaUrl(const std::string& id) const { return service.BaseUrl() + "/media/" + id + "/giphy.gif"; }

    void GrantStorage() {
        // The answer is set first because the request made next is what picks it up; the frames
        // after it let the result arrive.
        platform::PermissionPolicy::Instance().UserAnswer(platform::PermissionKind::Storage,
                                                          platform::PermissionStatus::Granted);
        platform::PermissionPolicy::Instance().Request(platform::PermissionKind::Storage, {});
        host.RunFrames(2);
    }

    static DTopCanvas* MakeTopCanvas() {
        auto go = engine::New<engine::GameObject>("TopCanvas", std::make_unique<engine::RectTransform>());
        go->AddComponent<engine::Canvas>();
        auto* scaler = go->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
        scaler->referenceResolution({1080, 1920});
        go->AddComponent<engine::GraphicRaycaster>();
        engine::New<engine::GameObject>("EventSystem")->AddComponent<engine::EventSystem>();
        return go->AddComponent<DTopCanvas>();
    }

    static std::vector<DDialog*> Dialogs() { return engine::GameObject::FindObjectsOfType<DDialog>(); }
    static DDialog* LastDialog() {
        // Takes the last object found as the newest dialog, so the helpers built on it depend on
        // that search order.
        auto dialogs = Dialogs();
        return dialogs.empty() ? nullptr : dialogs.back();
    }
    static std::string Title(const DDialog* dialog) {
        // A missing dialog, label or text gives an empty string, so a comparison fails cleanly
        // instead of crashing.
        return dialog && dialog->labelTitle && dialog->labelTitle->title ? dialog->labelTitle->title->text() : "";
    }
    static std::string Message(const DDialog* dialog) {
        return dialog && dialog->labelMessage && dialog->labelMessage->title ? dialog->labelMessage->title->text() : "";
    }
    static std::vector<std::string> ButtonTitles(const DDialog* dialog) {
        std::vector<std::string> titles;
        if (dialog)
            for (const auto& button : dialog->buttons)
                if (button && button->title) titles.push_back(button->title->text());
        return titles;
    }
    static DButton* DialogButton(const DDialog* dialog, const std::string& title) {
        if (dialog)
            for (const auto& button : dialog->buttons)
                if (button && button->title && button->title->text() == title) return button.Get();
        return nullptr;
    }
    // False for a missing button too, so a test that expects false should make sure the button
    // exists.
    static bool Usable(const DButton* button) { return button && button->m_Button() && button->m_Button()->interactable(); }
    // Presses a button of the dialog shown last once it has scaled in.
    void Press(const std::string& title) {
        // The dialog is looked up after this wait, so one that opens during the 0.3 s is the one
        // pressed.
        host.RunFor(0.3f);
        DButton* button = DialogButton(LastDialog(), title);
        // A failed assertion here leaves Press only; the calling test goes on.
        ASSERT_NE(button, nullptr) << title << " in " << Title(LastDialog());
        button->m_Button()->onClick().Invoke();
        // Time for the pressed dialog to close and for what it started to show up.
        host.RunFor(0.4f);
    }
    // Runs until the last dialog has that title.
    bool WaitForDialog(const std::string& title) {
        // Looks for the title as a part, since a title may carry colour markup around its label.
        // False means the wait ended without it.
        return RunUntil(host, [&] { return Title(LastDialog()).find(title) != std::string::npos; });
    }

    // Member initialisers run before the constructor body, so the recorders exist when they are
    // handed to the platform. Shared ownership lets a test read them while the platform uses them.
    std::shared_ptr<platform::RecordingUrlOpener> links = std::make_shared<platform::RecordingUrlOpener>();
    std::shared_ptr<platform::RecordingClipboard> clipboard = std::make_shared<platform::RecordingClipboard>();
    std::shared_ptr<platform::RecordingShareSheet> sheet = std::make_shared<platform::RecordingShareSheet>();
    DTopCanvas* top = nullptr;
    std::filesystem::path galleryFolder;
    std::string gifPath;
    int closed = 0;
};

}  // namespace librarytest
