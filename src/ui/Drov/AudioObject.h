#pragma once

#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "ui/Drov/AudioType.h"

namespace Drov::Component {

// The handle of one played sound: fades, re-times and re-pitches its source. Relative volumes
// are scaled by _maxVolume.
class AudioObject : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> m_AudioSource;
    AudioType m_AudioType = AudioType::UI;
    float _maxVolume = 1;

    void SetParent(engine::Transform* parent);
    // The mixer's preset for this clip, when there is one: the ceiling and the volume both take it.
    AudioObject* ApplyPresetAudioConfig();
    void SetMaxVolume(float volume);
    void SetVolume(float volume);
    float GetVolume() const;
    float GetPitch() const;
    void SetPitch(float pitch);

    void FadeIn(float time, std::function<void()> onComplete = {});
    void FadeInWithVolume(float time, float fromVolume = 0, float toVolume = 1, std::function<void()> onComplete = {});
    void FadeOut(float time, bool destroyOnFadeOutDone = false, std::function<void()> onComplete = {});
    // Always from full to silence; the range is accepted and not used.
    void FadeOutWithVolume(float time, float fromVolume = 0, float toVolume = 1, bool destroyOnFadeOutDone = false,
                           std::function<void()> onComplete = {});

    float GetTimeLength() const;
    float GetTimePosition(bool precise = true) const;
    // Clamped to the clip; returns the position read back.
    float SetTimePosition(float targetTime, bool precise = true);

private:
    void Fade(float from, float to, float time, std::function<void()> onEnd);
};

}  // namespace Drov::Component
