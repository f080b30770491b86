/*
 * Opens a real desktop window, composes three panels on a canvas, saves a screenshot as PNG and
 * checks pixels of the decoded picture. Without a usable display the test skips itself instead of
 * failing. Sample points come from the decoded size, not from the requested 120 x 80, and that
 * size must match what the screen reports.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/codec/FileBytes.h"
#include "engine/codec/PngCodec.h"
#include "engine/core/GameObject.h"
#include "engine/host/DesktopHost.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using namespace engine;

RectTransform* Panel(Transform* parent, Color color, Vector2 size, bool stretch) {
    // The object is given a RectTransform as its transform, which is what makes the static_cast
    // below valid.
    auto go = New<GameObject>("Panel", std::make_unique<RectTransform>());
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetParent(parent, false);
    if (stretch) {
        rt->anchorMin({0, 0});
        rt->anchorMax({1, 1});
    }
    // For a stretched panel this is added to the parent's size, so {0, 0} fills the parent;
    // otherwise it is the panel's own size.
    rt->sizeDelta(size);
    go->AddComponent<Image>()->color(color);
    return rt;
}

TEST(DesktopScreenshotTest, TheWindowShowsTheComposedCanvas) {
    if (!DesktopHost::DisplayConfigured()) GTEST_SKIP() << "no display";
#if defined(__SANITIZE_ADDRESS__)
    // The display's libraries keep process-wide caches that outlive the window.
    __lsan::ScopedDisabler systemCaches;
#endif
    auto desktop = DesktopHost::Create(120, 80);
    if (!desktop) GTEST_SKIP() << "the display refused a window";
    auto canvasObject = New<GameObject>("Canvas", std::make_unique<RectTransform>());
    Canvas* canvas = canvasObject->AddComponent<Canvas>();
    Panel(canvas->transform(), Color::red(), {0, 0}, true);
    RectTransform* centre = Panel(canvas->transform(), Color::blue(), {40, 20}, false);
    // Lower-left quarter marker, to show rows are not upside down.
    RectTransform* marker = Panel(canvas->transform(), Color::green(), {10, 10}, false);
    marker->anchorMin({0, 0});
    marker->anchorMax({0, 0});
    // With anchors and pivot in the corner, the marker covers 10 x 10 from there, which includes
    // the sample at (2, 2).
    marker->pivot({0, 0});
    marker->anchoredPosition({0, 0});
    desktop->Run(3);

    const auto path = std::filesystem::temp_directory_path() / "lumora-desktop-screenshot.png";
    ASSERT_TRUE(desktop->Screenshot(path.string()));
    auto bytes = FileBytes::Read(path);
    ASSERT_TRUE(bytes);
    Picture picture = PngCodec::Decode(*bytes);
    // The bytes are in memory by now. Removing the file before the size checks matters because a
    // failed ASSERT returns at once.
    std::filesystem::remove(path);
    ASSERT_EQ(picture.width, Screen::width());
    ASSERT_EQ(picture.height, Screen::height());
    // Rows lie one after another, so (x, y) is at y * width + x.
    auto at = [&](int x, int y) { return picture.pixels[static_cast<std::size_t>(y) * picture.width + x]; };
    const int w = picture.width, h = picture.height;
    EXPECT_EQ(at(w / 2, h / 2), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(at(w - 2, h - 2), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(at(2, 2), (Color32{0, 255, 0, 255})) << "the bottom row comes first";
    (void)centre;
}

}  // namespace
