/*
 * Controls one sound through its source: volume, pitch, fades and play position. SetVolume and the
 * fades scale by _maxVolume, which AudioManager sets at each play. Fades run as value tweens in
 * DrovDemoAnimation, so no update method is needed here. With an empty source the getters return a
 * neutral value and the setters leave the sound alone.
 */
#include "ui/Drov/AudioObject.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "ui/Drov/AudioManager.h"
#include "ui/DrovDemoAnimation.h"

namespace Drov::Component {

void AudioObject::SetParent(engine::Transform* parent) { transform()->SetParent(parent, true); }

// Returns this on every path, so it can be chained; without a manager, mixer, source or preset
// nothing changes.
AudioObject* AudioObject::ApplyPresetAudioConfig() {
    AudioManager* manager = AudioManager::_Instance();
    DrovAudioMixer* mixer = manager ? manager->_AudioConfig() : nullptr;
    if (!mixer || !m_AudioSource) return this;
    if (const auto preset = mixer->GetAudioConfig(m_AudioType, m_AudioSource->clip())) {
        _maxVolume = preset->volume;
        SetVolume(preset->volume);
        m_AudioSource->pitch(preset->pitch);
    }
    return this;
}

// Changes the ceiling alone; the source keeps its volume until the next SetVolume or fade step.
void AudioObject::SetMaxVolume(float volume) { _maxVolume = std::clamp(volume, 0.0f, 1.0f); }

void AudioObject::SetVolume(float volume) {
    if (m_AudioSource) m_AudioSource->volume(std::clamp(volume, 0.0f, 1.0f) * _maxVolume);
}

// The source's own volume with the ceiling already applied, so it can be lower than the value last
// given to SetVolume.
float AudioObject::GetVolume() const { return m_AudioSource ? m_AudioSource->volume() : 0; }

float AudioObject::GetPitch() const { return m_AudioSource ? m_AudioSource->pitch() : 1; }

void AudioObject::SetPitch(float pitch) {
    if (m_AudioSource) m_AudioSource->pitch(pitch);
}

void AudioObject::Fade(float from, float to, float time, std::function<void()> onEnd) {
    engine::Ref<AudioObject> self(this);
    DrovDemoAnimation::FloatTo(
        from, to, time,
        [self](float value) {
            // The tween runs on another object and can outlive this handle, so both references are
            // tested at each step. Reading _maxVolume here lets a ceiling changed during the fade
            // take effect.
            if (self && self->m_AudioSource) self->m_AudioSource->volume(self->_maxVolume * value);
        },
        DrovDemoAnimation::LoopType::None, std::move(onEnd));
}

void AudioObject::FadeIn(float time, std::function<void()> onComplete) {
    FadeInWithVolume(time, 0, 1, std::move(onComplete));
}

void AudioObject::FadeInWithVolume(float time, float fromVolume, float toVolume, std::function<void()> onComplete) {
    const float to = std::clamp(toVolume, 0.0f, 1.0f);
    // The start can't lie above the end, so a fade-in never falls: 0.9 to 0.6 becomes 0.6 to 0.6.
    const float from = std::clamp(fromVolume, 0.0f, to);
    Fade(from, to, time, std::move(onComplete));
}

void AudioObject::FadeOut(float time, bool destroyOnFadeOutDone, std::function<void()> onComplete) {
    FadeOutWithVolume(time, 0, 1, destroyOnFadeOutDone, std::move(onComplete));
}

void AudioObject::FadeOutWithVolume(float time, float, float, bool destroyOnFadeOutDone,
                                    std::function<void()> onComplete) {
    engine::Ref<engine::GameObject> carrier(gameObject());
    Fade(1, 0, time, [carrier, destroyOnFadeOutDone, onComplete = std::move(onComplete)] {
        // The callback runs before the object is destroyed, so it can still use the sound. The
        // carrier is tested afterwards because the callback may have destroyed it.
        if (onComplete) onComplete();
        if (destroyOnFadeOutDone && carrier) Destroy(carrier.Get());
    });
}

float AudioObject::GetTimeLength() const {
    const engine::AudioClip* clip = m_AudioSource ? m_AudioSource->clip() : nullptr;
    return clip ? clip->length() : 0;
}

float AudioObject::GetTimePosition(bool precise) const {
    if (!m_AudioSource) return 0;
    const engine::AudioClip* clip = m_AudioSource->clip();
    // Sample 66150 at 44100 Hz gives 1.5 seconds.
    if (precise && clip) return static_cast<float>(m_AudioSource->timeSamples()) / static_cast<float>(clip->frequency());
    return m_AudioSource->time();
}

float AudioObject::SetTimePosition(float targetTime, bool precise) {
    const engine::AudioClip* clip = m_AudioSource ? m_AudioSource->clip() : nullptr;
    if (!clip) return 0;
    const float time = std::clamp(targetTime, 0.0f, clip->length());
    if (precise) {
        // Rounds down to a whole sample, so the position returned can be slightly below the one
        // requested.
        m_AudioSource->timeSamples(static_cast<int>(std::floor(time * static_cast<float>(clip->frequency()))));
        return GetTimePosition(true);
    }
    m_AudioSource->time(time);
    return m_AudioSource->time();
}

}  // namespace Drov::Component
