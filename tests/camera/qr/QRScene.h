/*
 * Provides the fixture that loads the QR scene on a test host with everything around it replaced:
 * data and gallery folders, clipboard, link opener, permissions, picker, clock and camera. A test
 * first installs a camera with ReplayCamera or SyntheticCameras, then calls Open, which loads the
 * scene and fills in the manager, reader and creator pointers. After that it taps buttons by path
 * and reads the results from the panels, the album folder or the recording objects. The replaced
 * services are shared by the whole process, so SetUp and TearDown must stay in step.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../foundation/TempDataFolder.h"
#include "camera/qr/QRScreen.h"
#include "engine/codec/FileBytes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/host/TestHost.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "foundation/ConfigTable.h"
#include "foundation/Locale.h"
#include "imaging/files/FilePathName.h"
#include "platform/Clipboard.h"
#include "platform/RecordingClipboard.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/UrlOpener.h"
#include "platform/albums/MediaPicker.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/ReplayCamera.h"
#include "platform/camera/SyntheticCamera.h"
#include "platform/permissions/PermissionPolicy.h"
#include "platform/qr/BarcodeWriter.h"
#include "platform/support/TempFolder.h"
#include "ui/DBubbleMessage.h"
#include "ui/UIToolkit.h"

namespace qrtest {

namespace fs = std::filesystem;

// The scene "QR" of a fresh install: its own data and gallery folders, English labels, a
// recording clipboard and link opener, a fixed clock for file names, and the camera a test
// installs (a replay of pictures, or the synthetic pair).
class QRScene : public TempDataFolderTest {
protected:
    void SetUp() override {
        TempDataFolderTest::SetUp();
        // A quarter of the reference size: the canvas draws every frame, and layout is in reference units.
        engine::Screen::SetResolution(270, 480);
        // Policy and picker are singletons, so they are reset both here and in TearDown, to keep
        // answers from passing between tests.
        platform::PermissionPolicy::Instance().Reset();
        platform::MediaPicker::Instance().Reset();
        UIToolkit::Initialize();
        QRScreen::Register();
        LoadLabels();
        Locale::Language(DPlayerPref::Language::ENG);
        platform::Clipboard::Use(clipboard);
        platform::UrlOpener::Use(opener);
        const DateTime time = *DateTime::FromParts(2026, 12, 27, 18, 30, 5, 0);
        // The time is captured by value, because the clock is called long after SetUp has
        // returned.
        FilePathName::Clock = [time] { return time; };
    }
    // Runs before the members are destroyed, so the host still exists while the services are taken
    // away. Whatever SetUp installs in a static has to be undone here.
    void TearDown() override {
        platform::CameraService::Install(nullptr);
        platform::Clipboard::Use(nullptr);
        platform::UrlOpener::Use(nullptr);
        FilePathName::Clock = nullptr;
        Locale::labelDict.clear();
        platform::MediaPicker::Instance().Reset();
        platform::PermissionPolicy::Instance().Reset();
        engine::Screen::Reset();
        TempDataFolderTest::TearDown();
    }

    static void LoadLabels() {
        Locale::labelDict.clear();
        const auto bytes = engine::FileBytes::Read(std::string(LUMORA_ASSETS_DIR) + "/AppData - Label.csv");
        // An ASSERT only leaves this function; SetUp carries on after it with an empty label
        // table.
        ASSERT_TRUE(bytes);
        const ConfigTable::Rows table = ConfigTable::Read(std::string(bytes->begin(), bytes->end()));
        ConfigTable::ReadLabels(table.rows, Locale::labelDict);
    }

    // A code as the creator draws it, written as a PNG under the test's folder.
    fs::path CodePicture(const std::string& text, platform::CodeFormat format, const std::string& name) {
        auto picture = platform::BarcodeWriter::EncodeTexture(text, format, 400, format == platform::CodeFormat::QRCode ? 400 : 200);
        EXPECT_TRUE(picture) << text;
        // Each name gets a folder of its own, so its parent path can be handed to ReplayCamera as
        // a feed with just this picture.
        const fs::path path = folder.Path() / "codes" / name / "code.png";
        fs::create_directories(path.parent_path());
        WriteFile(path, picture->EncodeToPNG());
        return path;
    }
    // Returns void because the ASSERT below needs that; a helper that returns a value has to use
    // EXPECT, as CodePicture does.
    static void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
        fs::create_directories(path.parent_path());
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(file);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }

    void ReplayCamera(const fs::path& pictures) {
        platform::CameraService::Install(platform::ReplayCamera::CreateService(pictures));
    }
    void SyntheticCameras() {
        platform::CameraService::Install(platform::SyntheticCamera::CreateService({}));
    }

    // The camera has to be installed before this call. The pointers set here belong to the loaded
    // scene and are valid only as long as it is; a second Open looks them up again.
    void Open() {
        host.LoadScene(QRScreen::kSceneName);
        host.RunFrames(2);
        auto* screen = engine::GameObject::Find("QRScreen")->GetComponent<QRScreen>();
        manager = screen->manager();
        reader = manager->m_QRCodeReader.Get();
        creator = manager->m_QRCodeCreator.Get();
    }

    // Runs frames until done holds; false when the seconds ran out first.
    bool RunUntil(const std::function<bool()>& done, float seconds = 5) {
        // Counts the engine's time, which moves with the frames run, not the wall clock. The
        // condition is tested before the first frame, so one that already holds costs no frame.
        const float end = engine::Time::time() + seconds;
        while (!done()) {
            if (engine::Time::time() > end) return false;
            host.RunFrames(1);
        }
        return true;
    }

    // Taps the button at the path under the screen's canvas, as the panel's wiring sees it.
    void Tap(const std::string& path) {
        engine::Transform* found = engine::GameObject::Find("QRScreen")->transform()->Find(path);
        ASSERT_TRUE(found) << path;
        // Invokes the click event directly, without pointer input or a hit test, so the button's
        // place on the screen does not matter.
        found->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
    }

    // The user's storage answer, given before the screen asks.
    static void StorageAnswer(platform::PermissionStatus answer) {
        platform::PermissionPolicy::Instance().UserAnswer(platform::PermissionKind::Storage, answer);
        // The request with an empty callback settles the permission now. The screen then finds it
        // decided and shows no explanation first.
        platform::PermissionPolicy::Instance().Request(platform::PermissionKind::Storage, {});
    }

    fs::path Album() const { return folder.Path() / "gallery" / "Drovane"; }
    std::vector<fs::path> AlbumFiles() const {
        std::vector<fs::path> files;
        std::error_code error;
        // The error code overload turns a missing album into an empty list instead of an
        // exception. The order of the entries is unspecified.
        for (const auto& entry : fs::directory_iterator(Album(), error)) files.push_back(entry.path());
        return files;
    }
    static int Bubbles() { return static_cast<int>(engine::GameObject::FindObjectsOfType<DBubbleMessage>().size()); }

    platform::testing::TempFolder folder;
    // Declared after folder because its value is built from the folder's path, and before host so
    // that the variable is still set while the host is torn down.
    platform::testing::ScopedEnv gallery{"LUMORA_GALLERY_DIR", (folder.Path() / "gallery").string()};
    std::shared_ptr<platform::RecordingClipboard> clipboard = std::make_shared<platform::RecordingClipboard>();
    std::shared_ptr<platform::RecordingUrlOpener> opener = std::make_shared<platform::RecordingUrlOpener>();
    engine::TestHost host;
    // These three are null until Open has run.
    LenscoreQRCodeManager* manager = nullptr;
    LenscoreQRCode* reader = nullptr;
    LenscoreQREncode* creator = nullptr;
};

}  // namespace qrtest
