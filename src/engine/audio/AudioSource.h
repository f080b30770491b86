#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Behaviour.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

// Plays clips on its scene object. Changes to volume, pitch, loop, mute and group reach a sound
// that is already playing. There is no listener: the 3D settings are kept for the app to read,
// and every sound plays unpositioned. Disabling or destroying the source stops its sounds.
class AudioSource : public Behaviour {
public:
    AudioClip* clip() const { return m_Clip.Get(); }
    void clip(AudioClip* clip) { m_Clip = clip; }
    float volume() const { return m_Settings.volume; }
    void volume(float volume);
    float pitch() const { return m_Settings.pitch; }
    void pitch(float pitch);
    bool loop() const { return m_Settings.loop; }
    void loop(bool loop);
    bool mute() const { return m_Mute; }
    void mute(bool mute);
    AudioMixerGroup* outputAudioMixerGroup() const { return m_Settings.group.Get(); }
    void outputAudioMixerGroup(AudioMixerGroup* group);

    float spatialBlend() const { return m_SpatialBlend; }
    void spatialBlend(float blend) { m_SpatialBlend = blend; }
    float minDistance() const { return m_MinDistance; }
    void minDistance(float distance) { m_MinDistance = distance; }
    float maxDistance() const { return m_MaxDistance; }
    void maxDistance(float distance) { m_MaxDistance = distance; }
    AudioRolloffMode rolloffMode() const { return m_Rolloff; }
    void rolloffMode(AudioRolloffMode mode) { m_Rolloff = mode; }
    bool spatialize() const { return m_Spatialize; }
    void spatialize(bool on) { m_Spatialize = on; }

    // Starts the clip from the time set (0 after a stop), replacing what this source played.
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip over whatever plays, at volume times volumeScale; Stop ends it.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    bool isPlaying() const;

    // Play position of the clip, in seconds and in sample frames; setting it while stopped
    // sets where the next Play starts. Clamped to the clip.
    float time() const;
    void time(float seconds);
    int timeSamples() const;
    void timeSamples(int frames);

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    VoiceSettings Settings(std::shared_ptr<const ClipData> clip, float volumeScale = 1.0f) const;
    void Push();

    Ref<AudioClip> m_Clip;
    std::shared_ptr<const ClipData> m_PlayingData;  // of the clip Play started
    VoiceSettings m_Settings;
    bool m_Mute = false;
    int m_Voice = 0;
    struct OneShot {
        int voice;
        float volumeScale;
        std::shared_ptr<const ClipData> clip;
    };
    std::vector<OneShot> m_OneShots;
    double m_StartFrame = 0;
    float m_SpatialBlend = 0;
    float m_MinDistance = 1;
    float m_MaxDistance = 500;
    AudioRolloffMode m_Rolloff = AudioRolloffMode::Logarithmic;
    bool m_Spatialize = false;
};

}  // namespace engine
