/*
 * Fills its own data folder, opens the gallery in a real desktop window and saves a picture at
 * four stages. It runs on DesktopHost instead of the fixture's TestHost, so it repeats the needed
 * setup and borrows only JobsStandIn. The stages build on each other: the top of the list, its end
 * with the running job, the dialog over that, and the samples once the first browser has closed.
 * The checks cover only that the window, the dialog and the image files come about.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/host/DesktopHost.h"
#include "media/gallery/GalleryFixture.h"
#include "ui/DDialog.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

namespace fs = std::filesystem;

// The gallery in a window for people to look at, in $LUMORA_SCREENSHOT_DIR when set (else the
// temporary folder): "lumora-gallery-<view>.png": GIF rows with thumbnails and sizes, a running
// job's row with its progress and no delete button, the delete confirmation, the colour samples.
TEST(GalleryScreenshotTest, TheWindowShowsRowsProgressConfirmationAndSamples) {
    if (!engine::DesktopHost::DisplayConfigured()) GTEST_SKIP() << "no display";
#if defined(__SANITIZE_ADDRESS__)
    // Until the test ends, allocations are left out of the leak report.
    __lsan::ScopedDisabler systemCaches;
#endif
    platform::testing::TempFolder root;
    const fs::path data = root.Path() / "data";
    engine::Application::OverridePersistentDataPath(data);
    // Sizes rise from 180000 to 1080000 bytes, so the labels differ, from 0.17MB up to 1.03MB.
    for (int i = 0; i < 6; ++i) {
        fs::create_directories(data);
        std::ofstream(data / ("GIF_2024-05-0" + std::to_string(i + 1) + "-12-30-00.gif"), std::ios::binary)
            << std::string(static_cast<std::size_t>(180000 * (i + 1)), 'g');
    }
    std::ofstream(data / "GIF_2024-05-09-12-30-00_Temp.gif", std::ios::binary) << std::string(90000, 'g');
    auto desktop = engine::DesktopHost::Create(540, 960);
    if (!desktop) GTEST_SKIP() << "the display refused a window";
    gallerytest::JobsStandIn jobs;
    // Has to be present before the scene loads: an unfinished file without a running job is
    // deleted when the gallery opens.
    jobs.jobs["GIF_2024-05-09-12-30-00_Temp"];
    jobs.frame = engine::New<engine::Texture2D>(360, 240);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 360; ++x) jobs.frame->SetPixel(x, y, engine::Color(x / 360.0f, y / 240.0f, 0.6f, 1));
    jobs.frame->Apply();
    fs::create_directories(data / "ColorSamples");
    for (const char* sample : {"ColorSample_20241224103000_ff8000ff.png", "ColorSample_20241225090000_2080e0ff.png"}) {
        engine::Ref<engine::Texture2D> swatch = engine::New<engine::Texture2D>(8, 8);
        // The fill matches the colour in the file name: 2080e0 is roughly 0.125, 0.5 and 0.88.
        std::vector<engine::Color> colours(64, std::string(sample).find("ff8000") != std::string::npos ? engine::Color(1, 0.5f, 0, 1)
                                                                                                       : engine::Color(0.125f, 0.5f, 0.88f, 1));
        swatch->SetPixels(colours);
        const auto png = swatch->EncodeToPNG();
        std::ofstream(data / "ColorSamples" / sample, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                                               static_cast<std::streamsize>(png.size()));
    }
    DPlayerPref::UserLanguage(DPlayerPref::Language::ENG);
    UIToolkit::Initialize();
    FileBrowserTemplate::Register();
    GalleryScene::Register();
    engine::SceneManager::LoadScene(GalleryScene::kSceneName);
    desktop->Run(60);

    const char* folder = std::getenv("LUMORA_SCREENSHOT_DIR");
    const fs::path out(folder ? folder : fs::temp_directory_path().string());
    FileBrowser_UI* ui = FileBrowser_UI::Instance.Get();
    ASSERT_NE(ui, nullptr);
    // 1 is the top of the list and 0 the bottom, where the running job's later date puts its row.
    ui->_tScrollbarWrapper->SetPosition(1);
    desktop->Run(5);
    EXPECT_TRUE(desktop->Screenshot((out / "lumora-gallery-rows.png").string()));

    ui->m_DTogEnableDelete->SetToggle(true);
    ui->_tScrollbarWrapper->SetPosition(0);
    desktop->Run(5);
    // Sent only after the frames above, because the row must be live and subscribed to receive it.
    jobs.Report("GIF_2024-05-09-12-30-00_Temp", 0.375f);
    desktop->Run(2);
    EXPECT_TRUE(desktop->Screenshot((out / "lumora-gallery-progress.png").string()));

    // The first live row belongs to a finished GIF; the running job's row offers no delete button
    // to press.
    auto* row = ui->_tVirtualView->_tView.front().row->GetComponent<FileBrowser_Button>();
    row->btn_Delete->onClick().Invoke();
    desktop->Run(30);
    EXPECT_NE(engine::GameObject::FindObjectOfType<DDialog>(), nullptr);
    EXPECT_TRUE(desktop->Screenshot((out / "lumora-gallery-delete.png").string()));
    // Closed without choosing an answer, so the next stage starts with no dialog in front.
    engine::GameObject::FindObjectOfType<DDialog>()->Close();
    desktop->Run(20);

    Drov::FileBrowserManager::HideBrowser();
    // Gives the first browser time to slide out before the samples open.
    desktop->Run(40);
    GalleryScene::OpenColorSamples();
    desktop->Run(50);
    EXPECT_TRUE(desktop->Screenshot((out / "lumora-gallery-samples.png").string()));
    // No fixture cleans up here, and both the configs and the path outlast the test.
    Drov::FileBrowserManager::browserConfigs.clear();
    engine::Application::OverridePersistentDataPath({});
}

}  // namespace
