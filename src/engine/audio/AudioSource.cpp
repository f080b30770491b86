/*
 * Turns a source's settings into AudioEngine voices: one main voice for the clip and a list of
 * one-shots, each known by its id. Setters store the value and push fresh settings to live voices,
 * handing back the clip data each voice started with. The time functions act on the main voice
 * while it exists and on the stored start frame otherwise.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"

namespace engine {

VoiceSettings AudioSource::Settings(std::shared_ptr<const ClipData> clip, float volumeScale) const {
    VoiceSettings s = m_Settings;
    s.clip = std::move(clip);
    // Mute is just volume 0, so a muted sound keeps advancing. The product is clamped: 0.5 times a
    // scale of 3 plays at 1.
    s.volume = m_Mute ? 0.0f : std::clamp(m_Settings.volume * volumeScale, 0.0f, 1.0f);
    return s;
}

// Hands the current settings to the sounds already playing.
void AudioSource::Push() {
    if (m_Voice) AudioEngine::UpdateVoice(m_Voice, Settings(m_PlayingData));
    std::erase_if(m_OneShots, [](const OneShot& shot) { return !AudioEngine::Exists(shot.voice); });
    for (const OneShot& shot : m_OneShots) {
        VoiceSettings s = Settings(shot.clip, shot.volumeScale);
        // The source's loop and pause belong to the main voice; a looping one-shot would never end
        // by itself.
        s.loop = false;
        s.paused = false;
        AudioEngine::UpdateVoice(shot.voice, s);
    }
}

void AudioSource::volume(float volume) {
    m_Settings.volume = std::clamp(volume, 0.0f, 1.0f);
    Push();
}

void AudioSource::pitch(float pitch) {
    m_Settings.pitch = pitch;
    Push();
}

void AudioSource::loop(bool loop) {
    m_Settings.loop = loop;
    Push();
}

void AudioSource::mute(bool mute) {
    m_Mute = mute;
    Push();
}

void AudioSource::outputAudioMixerGroup(AudioMixerGroup* group) {
    m_Settings.group = group;
    Push();
}

void AudioSource::Play() {
    if (!m_Clip) {
        Debug::LogWarning("[AudioSource] " + Name() + ": Play without a clip");
        return;
    }
    if (m_Voice) AudioEngine::StopVoice(m_Voice);
    // Held apart from m_Clip, so assigning another clip does not change the sound that is playing.
    m_PlayingData = m_Clip->Data();
    m_Settings.paused = false;
    m_Voice = AudioEngine::StartVoice(Settings(m_PlayingData), m_StartFrame);
    // The start frame serves one Play; the next begins at 0 unless a time is set again.
    m_StartFrame = 0;
}

void AudioSource::Stop() {
    if (m_Voice) AudioEngine::StopVoice(m_Voice);
    for (const OneShot& shot : m_OneShots) AudioEngine::StopVoice(shot.voice);
    m_OneShots.clear();
    m_Voice = 0;
    m_StartFrame = 0;
    m_Settings.paused = false;
}

// Only the main voice is held; one-shots play on.
void AudioSource::Pause() {
    m_Settings.paused = true;
    if (m_Voice) AudioEngine::UpdateVoice(m_Voice, Settings(m_PlayingData));
}

void AudioSource::UnPause() {
    m_Settings.paused = false;
    if (m_Voice) AudioEngine::UpdateVoice(m_Voice, Settings(m_PlayingData));
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) {
        Debug::LogWarning("[AudioSource] " + Name() + ": PlayOneShot without a clip");
        return;
    }
    // Forgets one-shots that have ended, so repeated calls do not grow the list without bound.
    std::erase_if(m_OneShots, [](const OneShot& shot) { return !AudioEngine::Exists(shot.voice); });
    OneShot shot{0, volumeScale, clip->Data()};
    VoiceSettings s = Settings(shot.clip, volumeScale);
    s.loop = false;
    s.paused = false;
    shot.voice = AudioEngine::StartVoice(s);
    m_OneShots.push_back(std::move(shot));
}

bool AudioSource::isPlaying() const { return m_Voice && AudioEngine::IsPlaying(m_Voice); }

int AudioSource::timeSamples() const {
    if (m_Voice && AudioEngine::Exists(m_Voice)) return static_cast<int>(AudioEngine::Position(m_Voice));
    return static_cast<int>(m_StartFrame);
}

void AudioSource::timeSamples(int frames) {
    const AudioClip* source = m_Clip.Get();
    // Once Play has run, the limit comes from the data it started, even if m_Clip was swapped
    // since; before that, from the assigned clip.
    const double length = m_Voice && m_PlayingData ? m_PlayingData->frames() : (source ? source->samples() : 0);
    const double frame = std::clamp(static_cast<double>(frames), 0.0, std::max(0.0, length));
    if (m_Voice && AudioEngine::Exists(m_Voice)) AudioEngine::Seek(m_Voice, frame);
    else m_StartFrame = frame;
}

float AudioSource::time() const {
    const int rate = m_Voice && m_PlayingData ? m_PlayingData->frequency : (m_Clip ? m_Clip->frequency() : 0);
    return rate > 0 ? static_cast<float>(timeSamples()) / static_cast<float>(rate) : 0.0f;
}

void AudioSource::time(float seconds) {
    const int rate = m_Voice && m_PlayingData ? m_PlayingData->frequency : (m_Clip ? m_Clip->frequency() : 0);
    // Whole frames, rounded down: 0.5 s at 44100 Hz is frame 22050. Without a clip the rate is 0
    // and the call does nothing.
    if (rate > 0) timeSamples(static_cast<int>(std::floor(std::max(0.0f, seconds) * rate)));
}

// The engine does not know its sources, so voices left behind would play on.
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
