#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/host/TestHost.h"
#include "engine/ui/RawImage.h"
#include "gif/LoopkitPlayerRawImage.h"

namespace giftest {

// Plays bytes on a raw image player as a screen does (SetBytes with play), decoded step by step
// so that every step runs on this thread, and plays the frames for a while; the player is then
// destroyed. Shared by the fuzz target and the replay of its corpus.
inline void PlayBytes(engine::TestHost& host, const std::vector<std::uint8_t>& bytes, bool optimizeMemoryUsage) {
    auto object = engine::New<engine::GameObject>("FuzzPlayer");
    object->AddComponent<engine::RawImage>();
    auto* player = object->AddComponent<LoopkitPlayerRawImage>();
    player->decoder = LoopkitPlayerComponent::Decoder::Loopkit_Coroutines;
    player->optimizeMemoryUsage = optimizeMemoryUsage;
    player->SetBytes(bytes, true);
    for (int frame = 0; frame < 64 && player->State() != LoopkitPlayerComponent::PlayerState::None; ++frame) {
        host.RunFrames(1);
        if (player->IsLoadingComplete() && frame > 8) break;
    }
    engine::Object::DestroyImmediate(object.Get());
}

}  // namespace giftest
