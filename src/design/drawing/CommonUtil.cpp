/*
 * Gives a sound its own short-lived object, so playback does not depend on the caller's object
 * staying alive.
 */
#include "design/drawing/CommonUtil.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace Nimbo::Vellic::Utility {

void CommonUtil::PlayOneShotClipAt(engine::AudioClip* clip, engine::Vector3 position, float volume) {
    if (!clip || volume == 0) return;
    auto go = engine::New<engine::GameObject>("one shot audio");
    go->transform()->position(position);
    auto* source = go->AddComponent<engine::AudioSource>();
    source->clip(clip);
    source->volume(volume);
    source->loop(false);
    source->rolloffMode(engine::AudioRolloffMode::Linear);
    source->Play();
    // The delay is the clip's length; destroying at once would cut the sound off as it starts.
    engine::Object::Destroy(go.Get(), clip->length());
}

}  // namespace Nimbo::Vellic::Utility
