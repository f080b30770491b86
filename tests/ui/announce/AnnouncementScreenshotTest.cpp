/*
 * Draws the daily announcement in a real desktop window, saves a screenshot and reads it back to
 * check that the dialog stands out from the screen behind it. Where there is no display, or no
 * window can be had, the test is skipped, not failed. The canvas is built before the announcement
 * is shown, because the dialog needs it to appear on, and the manager supplies the dialog's
 * content.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../../foundation/TempDataFolder.h"
#include "engine/codec/FileBytes.h"
#include "engine/codec/PngCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/host/DesktopHost.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestScene.h"
#include "foundation/CSVManager.h"
#include "foundation/Common.h"
#include "foundation/Locale.h"
#include "ui/DDialogManager.h"
#include "ui/DTopCanvas.h"
#include "ui/UIToolkit.h"
#include "ui/announce/Announcements.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Empties the shared label table and dialog lists after each test, so that a later one does not
// find entries left from this scene. The base class tears down last.
class AnnouncementScreenshotTest : public TempDataFolderTest {
protected:
    void TearDown() override {
        Locale::labelDict.clear();
        DDialogManager::allDialogsGO.clear();
        DDialogManager::dDialogs.clear();
        TempDataFolderTest::TearDown();
    }
};

// The picture is kept in $LUMORA_SCREENSHOT_DIR when set (else the temporary folder) for people to
// look at.
TEST_F(AnnouncementScreenshotTest, TheDailyAnnouncementInAWindow) {
    if (!engine::DesktopHost::DisplayConfigured()) GTEST_SKIP() << "no display";
#if defined(__SANITIZE_ADDRESS__)
    // The display's libraries keep process-wide caches that outlive the window.
    __lsan::ScopedDisabler systemCaches;
#endif
    auto desktop = engine::DesktopHost::Create(360, 640);
    if (!desktop) GTEST_SKIP() << "the display refused a window";
    UIToolkit::Initialize();
    auto canvasObject = engine::New<engine::GameObject>("Canvas", std::make_unique<engine::RectTransform>());
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<DTopCanvas>();
    // A screen behind the dialog, to show the dimming.
    uitest::Stretch(uitest::MakeRect("Screen", canvas->transform(), {0, 0}))
        ->gameObject()
        ->AddComponent<engine::Image>()
        ->color({0.35f, 0.45f, 0.55f, 1});
    CSVManager* manager = nullptr;
    {
        // Keeps the manager from being enabled until its fields are set.
        engine::BuildScope build;
        manager = engine::New<engine::GameObject>("[CSV_Manager]")->AddComponent<CSVManager>();
        manager->m_LoginDataUrl = "";
        manager->m_AppVersionText = "3.5";
        manager->m_AppNameLabel = "LABEL_AppName";
    }
    // The row is switched on and its dates span 2020 to 2037, which makes the message current. The
    // result is asserted first, because without a message there would be no dialog to draw.
    ASSERT_TRUE(manager->loginData.Apply({"Message", "ON", "2020-1-1-0-0-0", "2037-12-31-0-0-0", "Welcome back",
                                          "New frames and stickers are in;; have a look.", "https://lumora.example/news"},
                                         Common::TimeStampNow(), "3.5"));
    Announcements::ShowDailyLoginMessage(*manager, manager->AppName() + " 3.5");
    ASSERT_TRUE(DDialogManager::HasDDialog());
    desktop->Run(20);  // past the scale-in

    const char* folder = std::getenv("LUMORA_SCREENSHOT_DIR");
    const auto path = std::filesystem::path(folder ? folder : std::filesystem::temp_directory_path().string()) /
                      "lumora-daily-announcement.png";
    ASSERT_TRUE(desktop->Screenshot(path.string()));
    auto bytes = engine::FileBytes::Read(path);
    ASSERT_TRUE(bytes);
    engine::Picture picture = engine::PngCodec::Decode(*bytes);
    ASSERT_EQ(picture.width, engine::Screen::width());
    ASSERT_EQ(picture.height, engine::Screen::height());
    // Pixels lie row by row, so (x, y) is at y * width + x. The cast makes the product a size_t.
    auto at = [&](int x, int y) { return picture.pixels[static_cast<std::size_t>(y) * picture.width + x]; };
    // The middle lies within the panel and (2, 2) in the dimmed border, so equal colours would
    // mean that no panel was drawn.
    EXPECT_NE(at(picture.width / 2, picture.height / 2), at(2, 2)) << "the panel stands out from the dimmed screen";
}

}  // namespace
