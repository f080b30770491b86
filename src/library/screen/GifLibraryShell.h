#pragma once

#include <functional>

#include "engine/ui/RectTransform.h"

// What the GIF library needs of the app shell above it. The shell installs it at start-up; without
// it the library's settings button does nothing.
struct GifLibraryShell {
    // Opens the settings panel under parent, sized like it, with the library's fewest columns;
    // onClose runs once the panel has closed.
    using ShowSettingPanel =
        std::function<void(engine::RectTransform* parent, int minColumnCount, std::function<void()> onClose)>;
    static inline ShowSettingPanel showSettingPanel;
};
