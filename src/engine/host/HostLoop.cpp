/*
 * Drives a host's frames one by one, checking for a quit before each, so a quit already requested
 * runs none.
 */
#include "engine/host/HostLoop.h"

#include "engine/Application.h"
#include "engine/core/SceneManager.h"

namespace engine {

int RunHostLoop(int maxFrames, const std::function<void()>& runFrame) {
    SceneManager::ApplyPendingLoad();
    int frames = 0;
    while (!Application::QuitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
        runFrame();
        ++frames;
    }
    return frames;
}

}  // namespace engine
