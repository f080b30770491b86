#pragma once

#include <vector>

#include "engine/render/DrawBuffer.h"

namespace engine {

class Camera;
class RenderTexture;

// Composes the screen in the frame's render phase: every enabled camera by depth (each drawing
// its renderers, world canvases and camera canvases, then its image effects), then the overlay
// canvases by sorting order on top. The result is the screen's render target, which read-backs
// of the screen and the desktop window use. Where at most one camera draws into the screen, last
// and without image effects, the screen keeps what it was last composed from and draws again only
// the rows that changed: a frame that would compose the same screen leaves it, and its version,
// as they were.
class ScreenCompositor {
public:
    // Hooks composition into the main loop; canvases and cameras call it, and it runs once.
    static void Install();
    static void ComposeFrame();

    // The screen's render target, sized to the screen; made when first needed.
    static RenderTexture* ScreenTexture();
    // Edge supersampling of the screen (the quality setting's anti-aliasing level).
    static int antiAliasing();
    static void antiAliasing(int level);

    // The overlay canvases as commands in screen pixels, rebuilt into the same buffer each call.
    static const DrawBuffer& OverlayCommands();

private:
    static void ComposeChanged(RenderTexture& screen, const RasterTarget& target, const std::vector<Camera*>& cameras,
                               Camera* screenCamera, bool covered);
};

}  // namespace engine
