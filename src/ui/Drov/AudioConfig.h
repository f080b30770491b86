#pragma once

namespace Drov::Component {

// One clip's preset volume and pitch (1 is unchanged).
class AudioConfig {
public:
    AudioConfig(float volume = 1, float pitch = 1) : volume(volume), pitch(pitch) {}
    float volume;
    float pitch;
};

}  // namespace Drov::Component
