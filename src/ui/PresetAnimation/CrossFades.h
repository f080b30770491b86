#pragma once

#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "ui/PresetAnimation/PresetAnimation.h"

// Caller-registered pairs that cross-fade on one 3.341 s cycle: state 1 fades in, holds and fades
// out, then state 2 does the same. The elements are referenced, not owned.
template <class State2>
class CrossFade {
public:
    struct Sample {
        std::vector<engine::Ref<engine::Image>> state1Images;
        std::vector<engine::Ref<State2>> state2;
    };
    std::vector<Sample> samples;

    const float _maxVal = 2;
    const float _duration = 3.341f;
    const float halfMax = _maxVal * 0.5f;
    const float stateBegin = 2 * halfMax / 10;
    const float stateEnd = 8 * halfMax / 10;
    const float pBeginDuration = stateBegin;
    const float pMidDuration = stateEnd - stateBegin;
    const float pEndDuration = halfMax - stateEnd;
    float alpha1 = 0, alpha2 = 0, time = 0, val = 0;

    // Nothing when either list is empty; the elements start transparent white.
    void Start(const std::vector<engine::Image*>& state1, const std::vector<State2*>& state2);
    // Every sample gives up the listed elements (back to opaque white); emptied samples go.
    void Stop(const std::vector<engine::Image*>& state1, const std::vector<State2*>& state2);
    void Update(float dt);

protected:
    void StopState1(engine::Image* image);
    void StopState2(State2* element);

private:
    void DropEmpty();
};

class PresetAnimation::Swaps : public CrossFade<engine::Image> {};

// State 2 is a text element (any graphic: only its colour changes).
class PresetAnimation::ImageNText : public CrossFade<engine::Graphic> {
public:
    using CrossFade::Stop;
    void Stop(engine::Image* image) { StopState1(image); }
    void Stop(engine::Graphic* text) { StopState2(text); }
};
