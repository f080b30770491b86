#pragma once

#include <vector>

namespace engine {

// The samples of a clip: interleaved floats in -1..1, mono or stereo. Immutable once made, and
// shared with the mixer so that a clip destroyed while it plays does not pull the data away.
struct ClipData {
    std::vector<float> samples;
    int channels = 1;
    int frequency = 48000;
    int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
};

}  // namespace engine
