#include "platform/WindowClipboard.h"

#include <gtest/gtest.h>

#include "engine/host/DesktopHost.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Text set through the window's clipboard is what the window system then holds; run under a
// display (the test script's virtual one).
TEST(WindowClipboardTest, TextGoesThroughTheWindowSystem) {
    if (!engine::DesktopHost::DisplayConfigured()) GTEST_SKIP() << "no display";
#if defined(__SANITIZE_ADDRESS__)
    // The display's libraries keep process-wide caches that outlive the window.
    __lsan::ScopedDisabler systemCaches;
#endif
    auto desktop = engine::DesktopHost::Create(64, 48);
    if (!desktop) GTEST_SKIP() << "the display refused a window";
    platform::WindowClipboard clipboard;
    clipboard.SetText("#1A2B3C copied from Lumora 設定");
    EXPECT_EQ(clipboard.GetText(), "#1A2B3C copied from Lumora 設定");
    clipboard.SetText("");
    EXPECT_EQ(clipboard.GetText(), "");
}

}  // namespace
