/*
 * Builds an app with an open design toolbar for the tests that derive from it, and tears it down
 * again. SetUp clears state that outlives a test, prepares permissions and folders, makes the
 * scene and then the toolbar, and picks up the gizmo last. TearDown destroys the scene first and
 * then resets the shared singletons and statics. The helpers list the items on the toolbar's
 * layer, read the newest dialog and write picture files to pick from; those that use toolbar or
 * gizmo need a finished SetUp.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../foundation/TempDataFolder.h"
#include "FramesUntil.h"
#include "colorpicker/TintPickerTemplates.h"
#include "design/DFreeTransformHandler.h"
#include "design/DesignScene.h"
#include "design/toolbar/DesignToolbar.h"
#include "design/toolbar/DesignToolbarGetter.h"
#include "design/toolbar/GifLibraryShowing.h"
#include "engine/codec/PngEncoder.h"
#include "engine/core/GameObject.h"
#include "gif/Lkp.h"
#include "gif/LoopkitDeWorker.h"
#include "gifcapture/GifPanel.h"
#include "gifcapture/demo/DemoGif.h"
#include "media/CommonPathName.h"
#include "media/CommonPermissionHandler.h"
#include "platform/albums/MediaPicker.h"
#include "platform/permissions/PermissionPolicy.h"
#include "platform/support/TempFolder.h"
#include "ui/DDialog.h"
#include "ui/DDialogManager.h"

namespace designtest {

namespace fs = std::filesystem;

// A fresh app with the design toolbar of ShowDesignToolbar on the reference phone screen: its own
// data, GIF gallery and device gallery folders, storage granted, the start tip switched off, and
// the toolbar scaled in.
class ToolbarFixture : public TempDataFolderTest {
protected:
    void SetUp() override {
        TempDataFolderTest::SetUp();
        platform::PermissionPolicy::Instance().Reset();
        platform::MediaPicker::Instance().Reset();
        // The answer has to be in place before the request below, which then leaves storage
        // granted for the whole test.
        platform::PermissionPolicy::Instance().UserAnswer(platform::PermissionKind::Storage,
                                                          platform::PermissionStatus::Granted);
        platform::PermissionPolicy::Instance().Request(platform::PermissionKind::Storage, {});
        // Set before the toolbar is made, so that the tip does not open over it.
        DPlayerPref::LumoraShowDesignToolbarTipsAtBegin(false);
        scene = std::make_unique<DesignScene>();
        Locale::labelDict["LABEL_DesignToolbar_TextPreset"] = {"Lumora", "Lumora", "Lumora"};
        TintPickerTemplates::Register();
        Common::CommonPathName& paths = Common::CommonPathName::Instance();
        paths.GifGalleryDirectory = (m_Folder / "GIF Gallery").string();
        paths.NativePhotoFolderName = "Lumora";
        scene->top->gameObject()->AddComponent<CommonPermissionHandler>();
        // The handlers are kept in a static dictionary. Emptying it ensures that the lookup by
        // name below finds this toolbar's gizmo and not one from an earlier test.
        DFreeTransformHandler::ClearDictionaryOnAppStart();
        // An override may open the toolbar another way, but it has to leave designToolbar set,
        // because the next line reads it.
        MakeToolbar();
        toolbar = DesignToolbarGetter::designToolbar.Get();
        // A fatal failure in SetUp skips the test body, yet TearDown still runs, so it has to cope
        // with a half-made fixture.
        ASSERT_NE(toolbar, nullptr);
        scene->host.RunFor(0.6f);
        // Presets dropped on a fresh toolbar need its gizmo: the set-up makes it.
        gizmo = DFreeTransformHandler::Get(toolbar->m_FreeTransformHandlerName);
        ASSERT_NE(gizmo, nullptr);
    }
    void TearDown() override {
        // The scene goes first, while the paths and statics it may use are still in place. toolbar
        // and gizmo dangle from here on.
        scene.reset();
        // Gives background GIF work up to five seconds to end before the paths are cleared and the
        // base class tears down.
        LoopkitDeWorker::WaitForIdle(std::chrono::seconds(5));
        DesignToolbarGetter::designToolbar = nullptr;
        DFreeTransformHandler::ClearDictionaryOnAppStart();
        GifPanel::IsGifRecording(false);
        GifLibraryShowing::isShowing = nullptr;
        platform::PermissionPolicy::Instance().Reset();
        platform::MediaPicker::Instance().Reset();
        Common::CommonPathName::Instance().GifGalleryDirectory.clear();
        Common::CommonPathName::Instance().NativePhotoFolderName = "My PHOTO";
        TempDataFolderTest::TearDown();
    }

    // The toolbar as a button makes it: a root of the screen, shown at once.
    virtual void MakeToolbar() { DesignToolbarGetter::ShowDesignToolbar(0); }

    engine::TestHost& host() { return scene->host; }
    bool RunUntil(const std::function<bool()>& done, double seconds = 30) {
        return frames::RunUntil(scene->host, done, seconds);
    }

    // Items on the toolbar's layer whose names start with prefix.
    std::vector<engine::GameObject*> Items(const std::string& prefix = "") const {
        // Searches all depths and includes inactive objects. The layer itself is skipped because
        // the search returns it too, and so are objects already marked for destruction. An empty
        // prefix matches every name.
        std::vector<engine::GameObject*> found;
        for (engine::Transform* t : toolbar->m_OnScreenItemTargetLayerRT->GetComponentsInChildren<engine::Transform>(true))
            if (t != toolbar->m_OnScreenItemTargetLayerRT.Get() && !t->gameObject()->IsDestroying() &&
                t->gameObject()->Name().rfind(prefix, 0) == 0)
                found.push_back(t->gameObject());
        // The edited item lives in the gizmo's frame until the edit ends.
        if (gizmo && gizmo->m_TargetUIRectT && gizmo->m_TargetUIRectT->gameObject()->Name().rfind(prefix, 0) == 0 &&
            std::find(found.begin(), found.end(), gizmo->m_TargetUIRectT->gameObject()) == found.end())
            found.push_back(gizmo->m_TargetUIRectT->gameObject());
        // An edited item found only through the gizmo comes last, whatever its place among its
        // siblings, so callers should not read layer order from the result.
        return found;
    }

    // The message of the newest dialog on show, or empty.
    static std::string DialogMessage() {
        // Walks from the back, where the newest dialog is, and passes over empty entries and
        // dialogs without a message label.
        for (auto it = DDialogManager::dDialogs.rbegin(); it != DDialogManager::dDialogs.rend(); ++it)
            if (auto* dialog = static_cast<DDialog*>(it->Get()); dialog && dialog->labelMessage)
                return dialog->labelMessage->GetText();
        return "";
    }

    // A PNG of one colour.
    std::string WritePicture(const std::string& name, int width, int height, engine::Color32 color) const {
        // The cast makes the multiplication run in size_t and not in int.
        std::vector<engine::Color32> pixels(static_cast<std::size_t>(width) * height, color);
        std::string error;
        const std::vector<std::uint8_t> png =
            engine::PngEncoder::Encode(engine::PictureView::Of(pixels, width, height), error);
        const fs::path path = m_Folder / "picked" / name;
        // An output stream creates the file but not its folder.
        fs::create_directories(path.parent_path());
        // The temporary stream is closed at the end of this statement, so the file is complete
        // when its path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                    static_cast<std::streamsize>(png.size()));
        return path.string();
    }
    std::string WriteDemoGif(const std::string& name, int width = 200, int height = 120) const {
        const fs::path path = m_Folder / "picked" / name;
        // EXPECT is used because ASSERT cannot return from a function with a result; the path is
        // returned even if writing failed.
        EXPECT_TRUE(DemoGif::Write(path.string(), width, height, 6));
        return path.string();
    }

    std::unique_ptr<DesignScene> scene;
    DesignToolbar* toolbar = nullptr;
    DFreeTransformHandler* gizmo = nullptr;
    // Declared before gallery, whose initialiser needs this path. Members are destroyed in
    // reverse, so the folder also outlasts the variable's guard.
    platform::testing::TempFolder galleryRoot;
    // Set while the fixture is constructed, and so before SetUp starts the app.
    platform::testing::ScopedEnv gallery{"LUMORA_GALLERY_DIR", galleryRoot.Path().string()};
};

}  // namespace designtest
