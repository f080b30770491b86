#pragma once

#include <functional>

// Whether a GIF library is showing over the design. The library is a layer above the design editor,
// so the app installs the question once at start-up; without it no library counts as showing.
struct GifLibraryShowing {
    static inline std::function<bool()> isShowing;

    static bool Now() { return isShowing && isShowing(); }
};
