/*
 * Builds the toolkit's widgets in a real desktop window, lets it run, saves a picture of it and
 * decodes that file again to see that something was drawn. The toolkit is initialised and the top
 * canvas and event system exist before any widget is created. Some widgets hang directly below the
 * canvas root and others below the top canvas component's transform. The final check counts
 * distinct colours, so it proves that the window is not blank, not that the layout is right.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

#include "engine/codec/FileBytes.h"
#include "engine/codec/PngCodec.h"
#include "engine/core/GameObject.h"
#include "engine/host/DesktopHost.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "ui/DBlockLayer.h"
#include "ui/DBubbleMessage.h"
#include "ui/DButtonMenuDynamic.h"
#include "ui/DDialog.h"
#include "ui/DImageItemScrollView.h"
#include "ui/DTopCanvas.h"
#include "ui/LanguagePanel.h"
#include "ui/UIToolkit.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using namespace engine;

// The toolkit's pieces together in a window: an option grid, a button menu, a dialog with labelled
// buttons, a toast, a mask with a hole and the language panel. The picture is kept in
// $LUMORA_SCREENSHOT_DIR when set (else the temporary folder) for people to look at.
TEST(ToolkitScreenshotTest, TheToolkitShowsInTheWindow) {
    // A machine that cannot open a window skips the test instead of failing it, both here and when
    // creation returns nothing.
    if (!DesktopHost::DisplayConfigured()) GTEST_SKIP() << "no display";
#if defined(__SANITIZE_ADDRESS__)
    // Lives until the test returns, so the leak checker ignores what this thread allocates from
    // here on, the toolkit's own objects included. A leak made in this test will therefore not be
    // reported.
    __lsan::ScopedDisabler systemCaches;
#endif
    auto desktop = DesktopHost::Create(540, 960);
    if (!desktop) GTEST_SKIP() << "the display refused a window";
    UIToolkit::Initialize();
    auto canvasObject = New<GameObject>("TopCanvas", std::make_unique<RectTransform>());
    Canvas* canvas = canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<GraphicRaycaster>();
    DTopCanvas* top = canvasObject->AddComponent<DTopCanvas>();
    New<GameObject>("EventSystem")->AddComponent<EventSystem>();
    Transform* root = canvas->transform();

    // A screen behind everything.
    auto backdrop = New<GameObject>("Screen", std::make_unique<RectTransform>());
    backdrop->transform()->SetParent(root, false);
    auto* backRect = static_cast<RectTransform*>(backdrop->transform());
    // Anchors at opposite corners with a zero size delta stretch the backdrop over its whole
    // parent, whatever size the window has.
    backRect->anchorMin({0, 0});
    backRect->anchorMax({1, 1});
    backRect->sizeDelta({0, 0});
    backdrop->AddComponent<Image>()->color({0.35f, 0.45f, 0.55f, 1});

    DImageItemScrollView* grid = DImageItemScrollView::Create(root);
    grid->Setup(DImageItemScrollView::ScrollDirectionType::Vertical, 1);
    grid->m_EnablePopup = false;
    grid->SetGridLayout({10, 10, 10, 10}, {160, 56}, {8, 8});
    grid->SetScrollViewPosition({8, -8});
    for (const char* option : {"Timer: off", "Timer: 3 s", "Timer: 10 s"}) grid->AddItem({})->SetTitle(option);
    grid->AddCloseItem("Close");

    DButtonMenuDynamic* menu = DButtonMenuDynamic::Create("Menu", {6}, {110}, root);
    static_cast<RectTransform*>(menu->transform())->anchoredPosition({120, -300});
    // The buttons get labels but no action, as nothing is tapped in this test.
    for (int i = 0; i < 6; ++i) menu->AddButton("Item " + std::to_string(i + 1), nullptr, {});
    menu->ShowButtons();

    DDialog* dialog = DDialog::Create(top->transform());
    dialog->Setup("Save the GIF?", "It goes into the album \"Lumora GIF\".");
    dialog->AddButton("Cancel");
    dialog->AddButton("Save");
    dialog->Show();
    dialog->SetPosition({0, -40});

    auto target = New<GameObject>("ToastTarget", std::make_unique<RectTransform>());
    target->transform()->SetParent(root, false);
    static_cast<RectTransform*>(target->transform())->anchoredPosition({0, -380});
    DBubbleMessage::ShowBubble("Saved to the gallery", target->transform(), 10);

    DBlockLayer::CreateScreenBlockingMask(top->transform(), Rect{20, 20, 200, 120}, {0, 0, 0, 0.3f});

    LanguagePanel* panel = LanguagePanel::Create(top->transform());
    // Scaled down and moved aside so the panel leaves room for the other pieces in the same
    // picture.
    static_cast<RectTransform*>(panel->m_BgMaskRectT->transform())->localScale({0.55f, 0.55f, 1});
    panel->m_BgMaskRectT->anchoredPosition({150, 420});
    panel->Setup();

    // The widgets need to be run and drawn before the capture; everything above only sets them up.
    desktop->Run(60);

    const char* folder = std::getenv("LUMORA_SCREENSHOT_DIR");
    const auto path = std::filesystem::path(folder ? folder : std::filesystem::temp_directory_path().string()) /
                      "lumora-ui-toolkit.png";
    ASSERT_TRUE(desktop->Screenshot(path.string()));
    // Reads back the saved file instead of pixels in memory, so writing and encoding are covered
    // as well.
    auto bytes = FileBytes::Read(path);
    ASSERT_TRUE(bytes);
    Picture picture = PngCodec::Decode(*bytes);
    // Compared with the screen's reported width, not with the 540 asked for, so a window granted
    // another size can still pass.
    ASSERT_EQ(picture.width, Screen::width());
    std::set<std::uint32_t> colours;
    // Packs red, green and blue into one number and drops alpha, so pixels differing only in
    // opacity count once. For example 1, 2, 3 becomes 0x010203.
    for (const Color32& p : picture.pixels) colours.insert(p.r << 16 | p.g << 8 | p.b);
    EXPECT_GT(colours.size(), 50u) << "texts, panels and buttons, not a blank screen";
}

}  // namespace
