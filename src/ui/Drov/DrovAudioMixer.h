#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Behaviour.h"
#include "ui/Drov/AudioConfig.h"
#include "ui/Drov/AudioType.h"

namespace Drov::Component {

// Owns the audio manager's mixer: linear volumes to and from its decibel parameters, and the
// per-clip preset volumes and pitches (in percent).
class DrovAudioMixer : public engine::Behaviour {
public:
    static constexpr float e = 2.7182817f;

    engine::Ref<engine::AudioMixer> m_AudioMixer;

    struct Presets {
        std::vector<engine::Ref<engine::AudioClip>> clips;
        std::vector<float> volumes;  // percent
        std::vector<float> pitchs;   // percent
    };
    Presets _UI_, _BGM_, _SFX_, _Music_, _Ambience_, _Voice_;

    // 20 ln(clamp(volume, 0.001, 1)) dB; natural logarithm, so 0.5 gives -13.86.
    void SetVolume(AudioType audioType, float volume);
    // e^(p / 20); 1 when the category or its parameter is unknown.
    float GetVolume(AudioType audioType) const;
    void SetMasterVolume(float volume);
    float GetMasterVolume() const;
    void SetVolumeAllAudioType(float volume);
    // The last listing of the clip in the category wins; empty when it is not listed.
    std::optional<AudioConfig> GetAudioConfig(AudioType audioType, const engine::AudioClip* audioClip) const;

    const Presets* PresetsOf(AudioType audioType) const;

private:
    void SetParameter(std::string_view name, float volume);
    float GetParameter(std::string_view name) const;
};

}  // namespace Drov::Component
