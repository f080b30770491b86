#pragma once

#include <string>

class LoopkitPlayer;

// Keeps a playing GIF within a frame interval: once playback reaches it, frames startFrame to
// endFrame - 1 loop (endFrame itself and the last frame are never shown). Replaces the playing
// callback.
class LoopkitExtend {
public:
    static void PlayInterval(const std::string& playerName, int startFrame, int endFrame);
    static void PlayInterval(LoopkitPlayer* player, int startFrame, int endFrame);
};
