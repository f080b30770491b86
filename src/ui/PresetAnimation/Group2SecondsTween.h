#pragma once

#include <vector>

#include "engine/ui/Image.h"
#include "ui/PresetAnimation/PresetAnimation.h"
#include "ui/PresetAnimation/TrianglePhase.h"

// The 2-second swap: state 1 and state 2 take turns every 2 s with a short fade, over the
// class-wide image sets, the labels of TextToggle and the template's pair of texts; the heart-beat
// text blinks out around every change.
class PresetAnimation::Group_2SecondsTween {
public:
    Group_2SecondsTween(engine::Ref<TextMesh> heartBeat, engine::Ref<TextMesh> state1, engine::Ref<TextMesh> state2)
        : heartBeatText_TM(heartBeat), pairSwapState1Text(state1), pairSwapState2Text(state2) {}

    engine::Ref<TextMesh> heartBeatText_TM, pairSwapState1Text, pairSwapState2Text;
    float val = 0;
    float alpha = 0;
    float time() const { return m_Phase.time; }

    void Update(float dt);

private:
    TrianglePhase m_Phase{2.0f};
};
