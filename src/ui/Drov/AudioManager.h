/*
 * Holds the clip lists, the reused sources and the mixer reference behind a set of static calls.
 * Callers name a category and a clip and get back a handle, which may be null, since a missing
 * manager or clip ends in a warning and not an exception. The static calls reach the registered
 * instance through __instance, so they depend on its Awake having run.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/Vector.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "ui/Drov/AudioObject.h"
#include "ui/Drov/AudioType.h"
#include "ui/Drov/DrovAudioMixer.h"

namespace Drov {

// A scene's sound service: named clips in six categories, played on sources routed to the
// category's mixer group. BGM, Music and Ambience reuse one source each (a new play replaces the
// old); UI, SFX and Voice make a new object per play, which the caller removes when done.
class AudioManager : public engine::Behaviour {
public:
    using AudioType = Drov::AudioType;
    using Clips = std::vector<engine::Ref<engine::AudioClip>>;
    using AudioObject = Drov::Component::AudioObject;

    // A clip is found just in the list it was put in: PlaySFX doesn't see a clip listed under UI.
    Clips m_UIClips, m_BGMClips, m_SFXClips, m_MusicClips, m_AmbienceClips, m_VoiceClips;
    // Read in Awake and not again, so it has to be set before then.
    bool _keepOnLoadScene = false;
    // Filled on the first play of the category that isn't given a target, then kept for later
    // plays.
    engine::Ref<engine::AudioSource> _MusicAudioSource, _BgmAudioSource, _AmbienceAudioSource;
    // Cached from the manager's own GameObject, where the mixer component has to sit.
    engine::Ref<Drov::Component::DrovAudioMixer> _DrovAudioMixer;

    // Null, with a warning, when the scene holds no manager.
    static AudioManager* _Instance();
    // Null when the object has no mixer component; sounds still play then, but no mixer group is
    // set.
    Drov::Component::DrovAudioMixer* _AudioConfig();
    Clips AllClip() const;

    // The volume is clamped to 0..1 and becomes the handle's ceiling, while the pitch is passed on
    // as given. The handle is null when the clip isn't found, so test it before chaining calls.
    static AudioObject* PlayMusic(const std::string& audioClipName, float volume = 1, bool loop = false, float pitch = 1);
    static AudioObject* PlayBGM(const std::string& audioClipName, float volume = 1, bool loop = false, float pitch = 1);
    static AudioObject* PlaySFX(const std::string& audioClipName, float volume = 1, bool loop = false, float pitch = 1);
    static AudioObject* PlayUISound(const std::string& audioClipName, float volume = 1, bool loop = false, float pitch = 1);
    static AudioObject* PlayAmbience(const std::string& audioClipName, float volume = 1, bool loop = false, float pitch = 1);
    static AudioObject* PlayVoice(const std::string& audioClipName, float volume = 1, bool loop = false, float pitch = 1);

    // The source is moved to the position once, when the play starts; to make it follow something,
    // use SetParent on the handle. The rolloff between the two distances is linear.
    static AudioObject* PlayMusic3D(const std::string& audioClipName, engine::Vector3 position, float minDistance = 1,
                                    float maxDistance = 500, float volume = 1, bool loop = false, float pitch = 1);
    static AudioObject* PlayBGM3D(const std::string& audioClipName, engine::Vector3 position, float minDistance = 1,
                                  float maxDistance = 500, float volume = 1, bool loop = false, float pitch = 1);
    static AudioObject* PlaySFX3D(const std::string& audioClipName, engine::Vector3 position, float minDistance = 1,
                                  float maxDistance = 500, float volume = 1, bool loop = false, float pitch = 1);
    static AudioObject* PlayUISound3D(const std::string& audioClipName, engine::Vector3 position, float minDistance = 1,
                                      float maxDistance = 500, float volume = 1, bool loop = false, float pitch = 1);
    static AudioObject* PlayAmbience3D(const std::string& audioClipName, engine::Vector3 position, float minDistance = 1,
                                       float maxDistance = 500, float volume = 1, bool loop = false, float pitch = 1);
    static AudioObject* PlayVoice3D(const std::string& audioClipName, engine::Vector3 position, float minDistance = 1,
                                    float maxDistance = 500, float volume = 1, bool loop = false, float pitch = 1);

    // A null target picks the category's own source; a given one is reconfigured and played on
    // instead.
    static AudioObject* Play(engine::AudioSource* targetAudioSource, AudioType audioType, engine::AudioClip* audioClip,
                             float volume = 1, bool loop = false, float pitch = 1);
    // Volume, loop and pitch come before the distances here, but after them in the named 3D calls.
    // The types convert into one another, so mixing up the two orders still compiles.
    static AudioObject* Play3D(engine::AudioSource* targetAudioSource, AudioType audioType, engine::AudioClip* audioClip,
                               engine::Vector3 position, float volume = 1, bool loop = false, float pitch = 1,
                               float minDistance = 1, float maxDistance = 500);

    // The result points at the clip held in the list, not at a copy; null when there is no manager
    // or no clip of that name.
    static engine::AudioClip* GetAudioClipMusic(const std::string& audioClipName);
    static engine::AudioClip* GetAudioClipBGM(const std::string& audioClipName);
    static engine::AudioClip* GetAudioClipSFX(const std::string& audioClipName);
    static engine::AudioClip* GetAudioClipUI(const std::string& audioClipName);
    static engine::AudioClip* GetAudioClipAmbience(const std::string& audioClipName);
    static engine::AudioClip* GetAudioClipVoice(const std::string& audioClipName);
    static engine::AudioClip* _GetAudioClip(AudioType type, const std::string& audioClipName);
    static engine::AudioClip* _GetAudioClip(AudioType type, int index);
    // Points into the manager itself, so don't keep it beyond the manager's life.
    static const Clips* _GetAudioClipList(AudioType type);

    // Sets the six category parameters and leaves the master volume alone.
    static void SetVolumeAllAudioType(float volume);
    static void SetVolume(AudioType audioType, float volume);
    // Read from the mixer parameter, so the volume of a single source doesn't show here.
    static float GetVolume(AudioType audioType);
    static void SetMasterVolume(float volume);
    static float GetMasterVolume();

protected:
    // Registers the instance, so play calls made earlier fail with a warning.
    void Awake() override;

private:
    // Shared by the static calls. A manager that wakes while another one is held here gives way to
    // it.
    static inline engine::Ref<AudioManager> __instance;

    // Does the work for the play calls; the position and distances count just when is3DSound is
    // true.
    static AudioObject* _PlayAudioClip(engine::AudioSource* targetAudioSource, AudioType audioType,
                                       engine::AudioClip* audioClip, engine::Vector3 position, float volume, bool loop,
                                       float pitch, bool is3DSound, float minDistance, float maxDistance);
    static AudioObject* PlayNamed(AudioType type, const std::string& name, float volume, bool loop, float pitch);
    static AudioObject* PlayNamed3D(AudioType type, const std::string& name, engine::Vector3 position, float minDistance,
                                    float maxDistance, float volume, bool loop, float pitch);
    // Works on the instance's reused sources, so it can't be static like the play calls.
    engine::AudioSource* _SetAudioSourceByAudioType(AudioType audioType);
    const Clips* ListOf(AudioType type) const;
};

}  // namespace Drov
