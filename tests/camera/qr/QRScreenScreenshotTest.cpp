/*
 * Shows both QR panels in a real desktop window, in English and simplified Chinese, and saves a
 * picture of each. For each language it loads the scene, waits for the reader to read the replayed
 * code, switches to the creator and encodes a link. A picture passes when it has more than 20
 * colours, which a blank window would not. The test is skipped where no display is available.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "../../foundation/TempDataFolder.h"
#include "camera/qr/QRScreen.h"
#include "engine/codec/FileBytes.h"
#include "engine/codec/PngCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/host/DesktopHost.h"
#include "foundation/ConfigTable.h"
#include "foundation/Locale.h"
#include "platform/UrlOpener.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/ReplayCamera.h"
#include "ui/UIToolkit.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using namespace engine;

// Counts the colours of a saved screen: a panel with its texts and code, not a blank window.
std::size_t Colours(const std::filesystem::path& path) {
    auto bytes = FileBytes::Read(path);
    // An unreadable file counts as no colours, so the caller's minimum fails instead of the
    // decoder.
    if (!bytes) return 0;
    std::set<std::uint32_t> colours;
    // Packs red, green and blue into 24 bits, so pure red becomes 0xff0000; alpha is left out and
    // cannot add colours.
    for (const Color32& p : PngCodec::Decode(*bytes).pixels) colours.insert(p.r << 16 | p.g << 8 | p.b);
    return colours.size();
}

// The reader over a replayed code and the creator with a code, in English and simplified Chinese.
// The pictures go to $LUMORA_SCREENSHOT_DIR when set (else the temporary folder) for people to look
// at: "lumora-qr-<panel>-<language>.png".
class QRScreenScreenshotTest : public TempDataFolderTest {};

TEST_F(QRScreenScreenshotTest, BothPanelsShowTheirControlsInTheWindow) {
    if (!DesktopHost::DisplayConfigured()) GTEST_SKIP() << "no display";
#if defined(__SANITIZE_ADDRESS__)
    // Lives until the end of the test, so allocations made from here on are not reported as leaks.
    __lsan::ScopedDisabler systemCaches;
#endif
    auto desktop = DesktopHost::Create(540, 960);
    if (!desktop) GTEST_SKIP() << "the display refused a window";
    UIToolkit::Initialize();
    QRScreen::Register();
    const auto bytes = FileBytes::Read(std::string(LUMORA_ASSETS_DIR) + "/AppData - Label.csv");
    ASSERT_TRUE(bytes);
    ConfigTable::ReadLabels(ConfigTable::Read(std::string(bytes->begin(), bytes->end())).rows, Locale::labelDict);
    platform::UrlOpener::Use(std::make_shared<platform::RecordingUrlOpener>());
    platform::CameraService::Install(
        platform::ReplayCamera::CreateService(std::filesystem::path(LUMORA_FIXTURES_DIR) / "camera" / "qr-feed"));

    const char* folder = std::getenv("LUMORA_SCREENSHOT_DIR");
    const std::filesystem::path out(folder ? folder : std::filesystem::temp_directory_path().string());
    for (const auto& [language, tag] : {std::pair{DPlayerPref::Language::ENG, "ENG"}, {DPlayerPref::Language::CN, "CN"}}) {
        // Set before the scene loads, so the panels come up with their labels in this language.
        Locale::Language(language);
        SceneManager::LoadScene(QRScreen::kSceneName);
        desktop->Run(40);
        LenscoreQRCodeManager* manager = GameObject::Find("QRScreen")->GetComponent<QRScreen>()->manager();
        // The text is the content of the code and not a label, so it is the same in both
        // languages. It also proves that the reader finished before the picture is taken.
        EXPECT_EQ(manager->m_QRCodeReader->UiText->text(), "Lumora reads this code");
        const auto reader = out / (std::string("lumora-qr-reader-") + tag + ".png");
        ASSERT_TRUE(desktop->Screenshot(reader.string()));
        EXPECT_GT(Colours(reader), 20u);

        manager->ShowQRCodeCreator();
        LenscoreQREncode* creator = manager->m_QRCodeCreator.Get();
        creator->m_inputfield->text("https://example.com/lumora");
        // Called directly, as the path from the button is covered by the creator's own tests.
        creator->Encode();
        desktop->Run(60);
        const auto made = out / (std::string("lumora-qr-creator-") + tag + ".png");
        ASSERT_TRUE(desktop->Screenshot(made.string()));
        EXPECT_GT(Colours(made), 20u);
    }
    // Camera, opener and labels are static, so they are cleared for the tests that follow in the
    // same process.
    platform::CameraService::Install(nullptr);
    platform::UrlOpener::Use(nullptr);
    Locale::labelDict.clear();
}

}  // namespace
