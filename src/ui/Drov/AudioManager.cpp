/*
 * Finds a clip by name or index in its category's list, sets up a source for it, starts it and
 * hands back an AudioObject for later control. Named and direct play calls all end in
 * _PlayAudioClip, which needs a registered manager and a non-null clip, and otherwise warns and
 * returns null. Awake registers the manager in __instance, which the static methods read through
 * _Instance. The volume setters act on mixer parameters, while the volume given to a play call
 * acts on that one source.
 */
#include "ui/Drov/AudioManager.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"

namespace Drov {

namespace {

// The source gets a GameObject of its own, so renaming, moving or destroying one sound leaves the
// manager and other sounds alone.
engine::AudioSource* NewSource() {
    return engine::New<engine::GameObject>("AudioSource")->AddComponent<engine::AudioSource>();
}

}  // namespace

// Callers must still test the result, and the warning is logged again on every lookup made without
// a manager.
AudioManager* AudioManager::_Instance() {
    if (!__instance)
        engine::Debug::LogWarning(
            "[AudioManager] No AudioManager found in the scene! Please add one to the scene together with its audio "
            "clips.");
    return __instance.Get();
}

// The first manager to wake stays registered. A later one removes itself before touching the
// shared state, so the static calls keep using the first one's clips.
void AudioManager::Awake() {
    if (__instance && __instance.Get() != this) {
        const auto managers = FindObjectsOfType<AudioManager>(true);
        // The warning needs at least two managers in the search result, but the newcomer is
        // destroyed either way.
        if (managers.size() > 1) {
            std::string text =
                "More than 1 AudioManager found!! Please delete the unwanted AudioManager(s) to prevent errors. \n"
                "Scene objects holding an AudioManager:";
            for (AudioManager* manager : managers) text += "\n" + manager->Name();
            engine::Debug::LogWarning(text);
        }
        Destroy(this);
        // Without this return the newcomer would overwrite __instance on its way to being
        // destroyed.
        return;
    }
    __instance = this;
    _DrovAudioMixer = GetComponent<Drov::Component::DrovAudioMixer>();
    if (_keepOnLoadScene) {
        // The manager leaves its parent before it is marked to survive scene loads, so it doesn't
        // depend on a parent that goes away with its scene.
        transform()->SetParent(nullptr, true);
        DontDestroyOnLoad(gameObject());
    }
    // Drops sources placed on the manager's own object; sounds play on objects made by NewSource
    // or on a source the caller passes in.
    for (engine::AudioSource* leftover : GetComponents<engine::AudioSource>()) Destroy(leftover);
}

// Looks again while no mixer is cached, so one added after Awake is still found.
Drov::Component::DrovAudioMixer* AudioManager::_AudioConfig() {
    if (!_DrovAudioMixer) _DrovAudioMixer = GetComponent<Drov::Component::DrovAudioMixer>();
    return _DrovAudioMixer.Get();
}

// Null for a value outside the enum, such as one cast from an integer; the clip lookups test for
// it.
const AudioManager::Clips* AudioManager::ListOf(AudioType type) const {
    switch (type) {
        case AudioType::UI: return &m_UIClips;
        case AudioType::BGM: return &m_BGMClips;
        case AudioType::SFX: return &m_SFXClips;
        case AudioType::Music: return &m_MusicClips;
        case AudioType::Ambience: return &m_AmbienceClips;
        case AudioType::Voice: return &m_VoiceClips;
    }
    return nullptr;
}

// Builds a new list on each call, in the category order written here. Empty slots and clips listed
// twice are copied as they are.
AudioManager::Clips AudioManager::AllClip() const {
    Clips all;
    for (AudioType type : {AudioType::UI, AudioType::BGM, AudioType::SFX, AudioType::Music, AudioType::Ambience,
                           AudioType::Voice})
        all.insert(all.end(), ListOf(type)->begin(), ListOf(type)->end());
    return all;
}

const AudioManager::Clips* AudioManager::_GetAudioClipList(AudioType type) {
    AudioManager* manager = _Instance();
    return manager ? manager->ListOf(type) : nullptr;
}

// Takes the first exact, case-sensitive match and skips empty slots. If two clips in one category
// share a name, the second can be reached by index but not by name.
engine::AudioClip* AudioManager::_GetAudioClip(AudioType type, const std::string& audioClipName) {
    const Clips* list = _GetAudioClipList(type);
    if (!list) return nullptr;
    for (const auto& clip : *list)
        if (clip && clip->Name() == audioClipName) return clip.Get();
    return nullptr;
}

// With three clips, indexes 0 to 2 are accepted, and -1 or 3 gives null.
engine::AudioClip* AudioManager::_GetAudioClip(AudioType type, int index) {
    const Clips* list = _GetAudioClipList(type);
    if (!list || index < 0 || index >= static_cast<int>(list->size())) return nullptr;
    return (*list)[index].Get();
}

engine::AudioClip* AudioManager::GetAudioClipMusic(const std::string& n) { return _GetAudioClip(AudioType::Music, n); }
engine::AudioClip* AudioManager::GetAudioClipBGM(const std::string& n) { return _GetAudioClip(AudioType::BGM, n); }
engine::AudioClip* AudioManager::GetAudioClipSFX(const std::string& n) { return _GetAudioClip(AudioType::SFX, n); }
engine::AudioClip* AudioManager::GetAudioClipUI(const std::string& n) { return _GetAudioClip(AudioType::UI, n); }
engine::AudioClip* AudioManager::GetAudioClipAmbience(const std::string& n) { return _GetAudioClip(AudioType::Ambience, n); }
engine::AudioClip* AudioManager::GetAudioClipVoice(const std::string& n) { return _GetAudioClip(AudioType::Voice, n); }

// Without a registered manager the lookup is skipped, since it would log the same warning once
// more. _PlayAudioClip tests the manager before the clip, so the null passed here isn't reported
// as a missing clip.
AudioManager::AudioObject* AudioManager::PlayNamed(AudioType type, const std::string& name, float volume, bool loop,
                                                   float pitch) {
    return Play(nullptr, type, __instance ? _GetAudioClip(type, name) : nullptr, volume, loop, pitch);
}

AudioManager::AudioObject* AudioManager::PlayNamed3D(AudioType type, const std::string& name, engine::Vector3 position,
                                                     float minDistance, float maxDistance, float volume, bool loop,
                                                     float pitch) {
    return Play3D(nullptr, type, __instance ? _GetAudioClip(type, name) : nullptr, position, volume, loop, pitch,
                  minDistance, maxDistance);
}

// Name forms the method names and Type picks the clip list, so the two can differ: UISound defines
// PlayUISound and PlayUISound3D, which search the UI clips.
#define LUMORA_AUDIO_PLAYS(Name, Type)                                                                               \
    AudioManager::AudioObject* AudioManager::Play##Name(const std::string& n, float v, bool l, float p) {           \
        return PlayNamed(AudioType::Type, n, v, l, p);                                                              \
    }                                                                                                                \
    AudioManager::AudioObject* AudioManager::Play##Name##3D(const std::string& n, engine::Vector3 pos, float minD,  \
                                                             float maxD, float v, bool l, float p) {                 \
        return PlayNamed3D(AudioType::Type, n, pos, minD, maxD, v, l, p);                                           \
    }
LUMORA_AUDIO_PLAYS(Music, Music)
LUMORA_AUDIO_PLAYS(BGM, BGM)
LUMORA_AUDIO_PLAYS(SFX, SFX)
LUMORA_AUDIO_PLAYS(UISound, UI)
LUMORA_AUDIO_PLAYS(Ambience, Ambience)
LUMORA_AUDIO_PLAYS(Voice, Voice)
#undef LUMORA_AUDIO_PLAYS

AudioManager::AudioObject* AudioManager::Play(engine::AudioSource* target, AudioType audioType,
                                              engine::AudioClip* audioClip, float volume, bool loop, float pitch) {
    // The position and the distances are fillers: with is3DSound false, _PlayAudioClip doesn't
    // read them.
    return _PlayAudioClip(target, audioType, audioClip, engine::Vector3::zero(), volume, loop, pitch, false, 1, 500);
}

AudioManager::AudioObject* AudioManager::Play3D(engine::AudioSource* target, AudioType audioType,
                                                engine::AudioClip* audioClip, engine::Vector3 position, float volume,
                                                bool loop, float pitch, float minDistance, float maxDistance) {
    return _PlayAudioClip(target, audioType, audioClip, position, volume, loop, pitch, true, minDistance, maxDistance);
}

// Returns the source to play on without setting it up. A reused source is made on first use, and
// made again if it has been destroyed, for instance by a fade-out that removes its object.
engine::AudioSource* AudioManager::_SetAudioSourceByAudioType(AudioType audioType) {
    engine::Ref<engine::AudioSource>* reusable = audioType == AudioType::BGM        ? &_BgmAudioSource
                                                 : audioType == AudioType::Music    ? &_MusicAudioSource
                                                 : audioType == AudioType::Ambience ? &_AmbienceAudioSource
                                                                                    : nullptr;
    if (!reusable) return NewSource();
    if (!*reusable) *reusable = NewSource();
    return reusable->Get();
}

// Both checks come before a source is chosen, so a failed call creates no object and doesn't
// disturb a sound on a reused source.
AudioManager::AudioObject* AudioManager::_PlayAudioClip(engine::AudioSource* target, AudioType audioType,
                                                        engine::AudioClip* audioClip, engine::Vector3 position,
                                                        float volume, bool loop, float pitch, bool is3DSound,
                                                        float minDistance, float maxDistance) {
    AudioManager* manager = _Instance();
    if (!manager) {
        engine::Debug::LogWarning(
            "[AudioManager] Can't play the audio clip: no AudioManager found! Please add one to the scene.");
        return nullptr;
    }
    if (!audioClip) {
        engine::Debug::LogWarning("Can't play auidoClip, because it is NULL!");
        return nullptr;
    }
    // A source passed by the caller wins over the category's own, but its object is still renamed
    // and its settings are overwritten below.
    engine::AudioSource* source = target ? target : manager->_SetAudioSourceByAudioType(audioType);
    const auto names = NamesOf(audioType);
    // A value outside the enum shows as its number in the object's name and skips the mixer
    // routing. An SFX clip called Click played in 3D gives "[AM SFX 3D] Click".
    const std::string member = names ? std::string(names->member) : std::to_string(static_cast<int>(audioType));
    source->gameObject()->Name("[AM " + member + (is3DSound ? " 3D] " : "] ") + audioClip->Name());
    source->clip(audioClip);
    Drov::Component::DrovAudioMixer* mixer = manager->_AudioConfig();
    if (names && mixer && mixer->m_AudioMixer) {
        const auto groups = mixer->m_AudioMixer->FindMatchingGroups(names->groupPath);
        if (groups.empty())
            engine::Debug::LogWarning("[AudioManager] The mixer has no group \"" + std::string(names->groupPath) +
                                      "\"; the sound plays unrouted.");
        // With no match the output is cleared rather than left, so a reused source doesn't stay on
        // the group of an earlier play.
        source->outputAudioMixerGroup(groups.empty() ? nullptr : groups.front());
    }
    // Used twice, as the starting volume and as the handle's ceiling: a play at 0.8 followed by
    // SetVolume(0.5) on the handle gives 0.4.
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    source->volume(clamped);
    source->loop(loop);
    source->pitch(pitch);
    if (is3DSound) {
        source->transform()->position(position);
        source->minDistance(minDistance);
        source->maxDistance(maxDistance);
        source->spatialBlend(1);
        source->rolloffMode(engine::AudioRolloffMode::Linear);
        source->spatialize(true);
    }
    source->Play();
    // A reused source already carries a handle, which is updated rather than doubled. A handle
    // kept from an earlier play therefore controls the new sound.
    AudioObject* handle = source->GetComponent<AudioObject>();
    if (!handle) handle = source->gameObject()->AddComponent<AudioObject>();
    handle->m_AudioSource = source;
    handle->m_AudioType = audioType;
    handle->_maxVolume = clamped;
    return handle;
}

// Without a manager or a mixer component the value is dropped, not remembered for later.
void AudioManager::SetVolumeAllAudioType(float volume) {
    if (AudioManager* m = _Instance(); m && m->_AudioConfig()) m->_AudioConfig()->SetVolumeAllAudioType(volume);
}
void AudioManager::SetVolume(AudioType audioType, float volume) {
    if (AudioManager* m = _Instance(); m && m->_AudioConfig()) m->_AudioConfig()->SetVolume(audioType, volume);
}
// Gives 1 without a manager or mixer component, the same value DrovAudioMixer gives for a
// parameter it can't read.
float AudioManager::GetVolume(AudioType audioType) {
    AudioManager* m = _Instance();
    return m && m->_AudioConfig() ? m->_AudioConfig()->GetVolume(audioType) : 1;
}
void AudioManager::SetMasterVolume(float volume) {
    if (AudioManager* m = _Instance(); m && m->_AudioConfig()) m->_AudioConfig()->SetMasterVolume(volume);
}
float AudioManager::GetMasterVolume() {
    AudioManager* m = _Instance();
    return m && m->_AudioConfig() ? m->_AudioConfig()->GetMasterVolume() : 1;
}

}  // namespace Drov
