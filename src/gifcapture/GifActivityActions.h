#pragma once

#include <functional>
#include <string>

#include "engine/graphics/Texture.h"

// The callbacks an opener hands to the GIF preview panel to learn when it shows, closes and
// re-makes, and to save the frame on show in its own way. Every field is optional: an empty one
// is skipped. All run on the main thread.
struct GifActivityActions {
    // Once, after the panel scaled in, the share bar rose and playback started.
    std::function<void()> m_OnShowPanel;
    // Once, at the very end of closing, before the panel is destroyed.
    std::function<void()> m_OnClosePanel;
    std::function<void()> m_OnRemakeStart;
    std::function<void(float)> m_OnRemakeProgress;
    // The re-made file's final path and the panel's own close action.
    std::function<void(const std::string& finalPath, const std::function<void()>& close)> m_OnRemakeSaved;
    // The texture on show (the player's; read it, do not keep it) and the photo album's name.
    std::function<void(engine::Texture* frame, const std::string& folder)> m_OnSaveSingleFrame;
    std::function<void(float)> m_PlayerLoadingProgress;
};
