/*
 * Reports a cue to the listener, then loads its clip and plays it on one shared audio source.
 */
#include "ui/AudioPlayer.h"

#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace {

engine::AudioSource* Source() {
    static engine::Ref<engine::AudioSource> source;
    // The source is made when first needed, on an object of its own that is kept across loads.
    if (!source) {
        auto go = engine::New<engine::GameObject>("[AudioPlayer]");
        engine::Object::DontDestroyOnLoad(go.Get());
        source = go->AddComponent<engine::AudioSource>();
    }
    return source.Get();
}

}  // namespace

void AudioPlayer::Play(const std::string& audioId) {
    if (audioId.empty()) return;
    if (onCuePlayed) onCuePlayed(audioId);
    // An id without a clip ends here silently, before a source is created for it.
    if (engine::Ref<engine::AudioClip> clip = engine::AudioClip::Load(audioId)) Source()->PlayOneShot(clip.Get());
}
