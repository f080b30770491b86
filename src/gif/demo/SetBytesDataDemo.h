#pragma once

#include "engine/core/Behaviour.h"
#include "gif/LoopkitPlayerImage.h"

// Plays the logo on one image player and replays its bytes on a second one without loading them
// again.
class SetBytesDataDemo : public engine::Behaviour {
public:
    static constexpr const char* kSceneName = "SetBytesDataDemo";
    static void RegisterScene();

    void SetBytesFromSourceToDestination();

    engine::Ref<LoopkitPlayerImage> m_PlayerImageBytesSource;
    engine::Ref<LoopkitPlayerImage> m_PlayerImageBytesDestination;

protected:
    void Start() override;
};
