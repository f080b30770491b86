#pragma once

#include <functional>
#include <string>

// Plays the app's short cues by id ("di", "menuInOut", ...): the clip "assets/sounds/<id>.wav" as a
// one-shot, so cues overlap. An empty id plays nothing (widgets empty theirs to stay silent).
class AudioPlayer {
public:
    AudioPlayer() = delete;
    static void Play(const std::string& audioId);
    // Told of every cue asked for (also ids that name no sound); tests listen here.
    static inline std::function<void(const std::string&)> onCuePlayed;
};
