/*
 * Maps a sound category to its short name, mixer group and volume parameter, in one table that the
 * manager and the mixer component share.
 */
#include "ui/Drov/AudioType.h"

namespace Drov {

std::optional<AudioTypeNames> NamesOf(AudioType type) {
    switch (type) {
        // The one row whose group and parameter prefix differ from the short name.
        case AudioType::UI: return AudioTypeNames{"UI", "UI Sound", "UISound_Vol"};
        case AudioType::BGM: return AudioTypeNames{"BGM", "BGM", "BGM_Vol"};
        case AudioType::SFX: return AudioTypeNames{"SFX", "SFX", "SFX_Vol"};
        case AudioType::Music: return AudioTypeNames{"Music", "Music", "Music_Vol"};
        case AudioType::Ambience: return AudioTypeNames{"Ambience", "Ambience", "Ambience_Vol"};
        case AudioType::Voice: return AudioTypeNames{"Voice", "Voice", "Voice_Vol"};
    }
    return std::nullopt;
}

}  // namespace Drov
