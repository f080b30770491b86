/*
 * Turns 0..1 volumes into mixer parameters and back, and looks up presets for single clips.
 * Category and master volumes share SetParameter and GetParameter, whose formulas must stay
 * inverses, or a volume would change each time it is read and stored again. Without a mixer,
 * setting does nothing and reading gives 1.
 */
#include "ui/Drov/DrovAudioMixer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Drov::Component {

void DrovAudioMixer::SetParameter(std::string_view name, float volume) {
    if (!m_AudioMixer) return;
    // The lower limit keeps the logarithm finite: 0 is stored as about -138.2 and reads back as
    // 0.001, not 0.
    m_AudioMixer->SetFloat(name, 20.0f * std::log(std::clamp(volume, 0.001f, 1.0f)));
}

float DrovAudioMixer::GetParameter(std::string_view name) const {
    float decibels = 0;
    if (!m_AudioMixer || !m_AudioMixer->GetFloat(name, decibels)) return 1;
    // A stored -13.86 gives e^-0.693, which is 0.5.
    return std::pow(e, decibels / 20.0f);
}

void DrovAudioMixer::SetVolume(AudioType audioType, float volume) {
    if (const auto names = NamesOf(audioType)) SetParameter(names->volumeParameter, volume);
}

float DrovAudioMixer::GetVolume(AudioType audioType) const {
    const auto names = NamesOf(audioType);
    return names ? GetParameter(names->volumeParameter) : 1;
}

void DrovAudioMixer::SetMasterVolume(float volume) { SetParameter(kMasterVolumeParameter, volume); }

float DrovAudioMixer::GetMasterVolume() const { return GetParameter(kMasterVolumeParameter); }

void DrovAudioMixer::SetVolumeAllAudioType(float volume) {
    for (AudioType type : {AudioType::UI, AudioType::BGM, AudioType::SFX, AudioType::Ambience, AudioType::Music,
                           AudioType::Voice})
        SetVolume(type, volume);
}

const DrovAudioMixer::Presets* DrovAudioMixer::PresetsOf(AudioType audioType) const {
    switch (audioType) {
        case AudioType::UI: return &_UI_;
        case AudioType::BGM: return &_BGM_;
        case AudioType::SFX: return &_SFX_;
        case AudioType::Music: return &_Music_;
        case AudioType::Ambience: return &_Ambience_;
        case AudioType::Voice: return &_Voice_;
    }
    return nullptr;
}

std::optional<AudioConfig> DrovAudioMixer::GetAudioConfig(AudioType audioType, const engine::AudioClip* audioClip) const {
    const Presets* presets = PresetsOf(audioType);
    // A null clip is refused here, or it would match an empty slot in the list.
    if (!presets || !audioClip) return std::nullopt;
    // A preset list shorter than the clip list leaves that clip's value unchanged (100 %).
    auto entry = [](const std::vector<float>& list, std::size_t i) { return i < list.size() ? list[i] : 100.0f; };
    std::optional<AudioConfig> config;
    // There is no early exit, so a later match overwrites an earlier one. A volume entry of 80
    // with no pitch entry gives 0.8 and 1.
    for (std::size_t i = 0; i < presets->clips.size(); ++i)
        if (presets->clips[i].Get() == audioClip)
            config = AudioConfig(entry(presets->volumes, i) / 100.0f, entry(presets->pitchs, i) / 100.0f);
    return config;
}

}  // namespace Drov::Component
