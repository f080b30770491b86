#pragma once

#include <functional>

#include "engine/host/TestHost.h"
#include "library/screen/GifLibrary.h"

// The GIF library as its benchmarks see it: a 1080 x 1920 screen whose library fills a 720 x 1000
// panel with eight rows of six columns, 48 cells, over the GIF service that the LUMORA_GIF_* settings name. Made on
// a running host (the engine must be up); the library lives until the host shuts the engine down.
class LibraryGridScreen {
public:
    static constexpr int kColumns = 6;
    static constexpr int kCells = 48;

    // With threads the cells decode on threads instead of the screen's frame-sliced decoder.
    LibraryGridScreen(engine::TestHost& host, bool threads);

    GifLibrary& library() { return *m_Library; }
    int cells() const { return m_Library->m_DisplayCount; }
    // Every cell bears its record's GIF and shows its first frame (the placeholder colour turned white).
    bool AllShown() const;
    // Opens the trending page as the screen does and waits until every cell shows it, then lets the
    // search's cool-down pass; false when the page never showed.
    bool ShowTrending();
    // Frames back to back on the host's clock until the condition holds, giving the network thread
    // a little real time per frame; false when it never did.
    bool SettleUntil(const std::function<bool()>& condition);

private:
    engine::TestHost& m_Host;
    GifLibrary* m_Library = nullptr;
};
