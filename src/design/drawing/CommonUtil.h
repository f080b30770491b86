#pragma once

#include "engine/Vector.h"
#include "engine/audio/AudioClip.h"

namespace Nimbo::Vellic::Utility {

struct CommonUtil {
    // Plays the clip once from a temporary object "one shot audio" that goes when the clip ends;
    // nothing without a clip or at volume 0.
    static void PlayOneShotClipAt(engine::AudioClip* clip, engine::Vector3 position, float volume);
};

}  // namespace Nimbo::Vellic::Utility
