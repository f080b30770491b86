#pragma once

#include <optional>
#include <string_view>

namespace Drov {

// The sound categories of the audio manager, each with its own mixer group and volume parameter.
enum class AudioType { UI = 0, BGM = 1, SFX = 2, Music = 3, Ambience = 4, Voice = 5 };

struct AudioTypeNames {
    std::string_view member;     // "SFX"
    std::string_view groupPath;  // "SFX"
    std::string_view volumeParameter;  // "SFX_Vol"
};

// Empty for a value outside the six.
std::optional<AudioTypeNames> NamesOf(AudioType type);

inline constexpr std::string_view kMasterVolumeParameter = "Master_Vol";

}  // namespace Drov
