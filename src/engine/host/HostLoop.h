#pragma once

#include <functional>

namespace engine {

// The loop the live hosts share: loads a scene asked for before the first frame, then calls
// runFrame until the app quits or maxFrames frames have run (0: no limit). Returns the frames run.
int RunHostLoop(int maxFrames, const std::function<void()>& runFrame);

}  // namespace engine
