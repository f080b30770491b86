/*
 * Drives the permission dialogs in a desktop window and photographs them. The test builds a top
 * canvas and an event system, takes the handler from the shared permission setup, and then for
 * each language and each dialog makes the request, runs frames, finds the open dialog, saves a
 * picture, reads it back and closes the dialog. The closing matters, because the next round looks
 * up the newest open dialog. The picture checks are coarse, its width and its number of colours,
 * and leave the look to people.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/codec/FileBytes.h"
#include "engine/codec/PngCodec.h"
#include "engine/host/DesktopHost.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "media/PermissionScene.h"
#include "ui/DTopCanvas.h"
#include "ui/UIToolkit.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using namespace engine;

// The storage and camera tips and the settings dialog in a window, in English and simplified
// Chinese. The pictures go to $LUMORA_SCREENSHOT_DIR when set (else the temporary folder) for
// people to look at: "lumora-permission-<dialog>-<language>.png".
TEST(PermissionDialogScreenshotTest, TheDialogsShowTheirTextsInTheWindow) {
    if (!DesktopHost::DisplayConfigured()) GTEST_SKIP() << "no display";
#if defined(__SANITIZE_ADDRESS__)
    // Leak checking is off for what this thread allocates until the test ends, because the object
    // lives in the test's scope. It has to stand before the window is created.
    __lsan::ScopedDisabler systemCaches;
#endif
    auto desktop = DesktopHost::Create(540, 960);
    if (!desktop) GTEST_SKIP() << "the display refused a window";
    UIToolkit::Initialize();
    auto canvasObject = New<GameObject>("TopCanvas", std::make_unique<RectTransform>());
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<GraphicRaycaster>();
    canvasObject->AddComponent<DTopCanvas>();
    New<GameObject>("EventSystem")->AddComponent<EventSystem>();
    // Declared after the window, so it is destroyed before it.
    mediatest::PermissionSetup setup(nullptr);
    desktop->Run(2);

    const char* folder = std::getenv("LUMORA_SCREENSHOT_DIR");
    const std::filesystem::path out(folder ? folder : std::filesystem::temp_directory_path().string());
    struct Shot {
        const char* name;
        std::function<void()> show;
    };
    CommonPermissionHandler* handler = setup.handler;
    const Shot shots[] = {
        {"storage-tips", [handler] { handler->RequestExternalSDPermission(true, [](Medialoom::Permission) {}); }},
        {"camera-tips", [handler] { handler->RequestCameraPermission(true, [](bool) {}); }},
        {"settings",
         [handler] {
             // The stored denial makes the same camera request end in the settings dialog instead
             // of the tips.
             CommonPermissionHandler::SetPP_Bool(handler->PPKey_Camera_Denied, true);
             handler->RequestCameraPermission(true, [](bool) {});
         }},
    };
    for (const auto& [language, tag] : {std::pair{DPlayerPref::Language::ENG, "ENG"}, {DPlayerPref::Language::CN, "CN"}}) {
        Locale::Language(language);
        for (const Shot& shot : shots) {
            // Removes the denial that the settings shot of the previous language left behind, so
            // that the camera tips start without it.
            CommonPermissionHandler::SetPP_Bool(handler->PPKey_Camera_Denied, false);
            shot.show();
            desktop->Run(30);
            DDialog* dialog = mediatest::OpenDialog();
            ASSERT_NE(dialog, nullptr) << shot.name;
            if (std::string(shot.name) == "settings") {
                EXPECT_EQ(dialog->labelMessage->GetText().find("@name"), std::string::npos) << "placeholders filled";
            }
            const auto path = out / (std::string("lumora-permission-") + shot.name + "-" + tag + ".png");
            ASSERT_TRUE(desktop->Screenshot(path.string()));
            auto bytes = FileBytes::Read(path);
            ASSERT_TRUE(bytes);
            Picture picture = PngCodec::Decode(*bytes);
            ASSERT_EQ(picture.width, Screen::width());
            std::set<std::uint32_t> colours;
            // Packs a pixel into one number without its alpha: (255, 128, 0) becomes 0xFF8000.
            for (const Color32& p : picture.pixels) colours.insert(p.r << 16 | p.g << 8 | p.b);
            EXPECT_GT(colours.size(), 20u) << shot.name << ": a dialog with text, not a blank screen";
            dialog->Close();
            desktop->Run(30);
        }
    }
}

}  // namespace
