/*
 * Blends two groups of graphics in turn, on one clock shared by all samples. Start stores a pair
 * of groups as a sample and hides both, Update moves the clock and paints each group with its
 * alpha, and the Stop methods take elements out and turn them opaque white again. A sample is
 * dropped once both its groups are empty.
 */
#include "ui/PresetAnimation/CrossFades.h"

#include <algorithm>

namespace {

// Erases only the first match and restores its colour, which the fade had overwritten. A null or
// unlisted element changes nothing and gives false.
template <class T>
bool TakeOut(std::vector<engine::Ref<T>>& list, T* element) {
    const auto found = std::find(list.begin(), list.end(), engine::Ref<T>(element));
    if (!element || found == list.end()) return false;
    element->color(engine::Color::white());
    list.erase(found);
    return true;
}

template <class T>
void Paint(const std::vector<engine::Ref<T>>& list, float alpha) {
    for (const auto& element : list)
        if (element) element->color({1, 1, 1, alpha});
}

}  // namespace

template <class State2>
void CrossFade<State2>::Start(const std::vector<engine::Image*>& state1, const std::vector<State2*>& state2) {
    // A fade needs both sides, so with either list empty nothing is stored and no colour changes.
    if (state1.empty() || state2.empty()) return;
    Sample sample;
    for (engine::Image* image : state1) {
        sample.state1Images.emplace_back(image);
        if (image) image->color({1, 1, 1, 0});
    }
    for (State2* element : state2) {
        sample.state2.emplace_back(element);
        if (element) element->color({1, 1, 1, 0});
    }
    samples.push_back(std::move(sample));
}

template <class State2>
void CrossFade<State2>::Stop(const std::vector<engine::Image*>& state1, const std::vector<State2*>& state2) {
    for (Sample& sample : samples) {
        for (engine::Image* image : state1) TakeOut(sample.state1Images, image);
        for (State2* element : state2) TakeOut(sample.state2, element);
    }
    DropEmpty();
}

template <class State2>
void CrossFade<State2>::StopState1(engine::Image* image) {
    for (Sample& sample : samples)
        TakeOut(sample.state1Images, image);
    // Dropping waits until the loop is over, because erasing from samples inside it would
    // invalidate the iteration.
    DropEmpty();
}

template <class State2>
void CrossFade<State2>::StopState2(State2* element) {
    for (Sample& sample : samples)
        TakeOut(sample.state2, element);
    DropEmpty();
}

template <class State2>
void CrossFade<State2>::DropEmpty() {
    std::erase_if(samples, [](const Sample& s) { return s.state1Images.empty() && s.state2.empty(); });
}

template <class State2>
void CrossFade<State2>::Update(float dt) {
    time += dt;
    // The clock restarts at exactly 0 and discards the overshoot. val therefore runs from 0 up to
    // just below 2: a quarter of _duration gives 0.5.
    if (time >= _duration) time = 0;
    val = time / _duration * 2;
    for (const Sample& sample : samples) {
        // With one side gone the sample stays stored but is no longer painted, so the remaining
        // elements keep their last alpha until they are stopped too.
        if (sample.state1Images.empty() || sample.state2.empty()) continue;
        // The first group rises, holds and falls up to halfMax, then the second does the same.
        // Several branches set just one alpha; the other keeps the value of an earlier phase,
        // since both outlive the call.
        if (val < stateBegin) {
            alpha1 = val / stateBegin;
            alpha2 = 0;
        }
        if (val > stateBegin && val <= stateEnd) alpha1 = 1;
        if (val > stateEnd && val <= halfMax) alpha1 = 1 - (val - stateEnd) / pEndDuration;
        if (val > halfMax && val <= halfMax + stateBegin) {
            alpha1 = 0;
            alpha2 = (val - halfMax) / stateBegin;
        }
        if (val > halfMax + stateBegin && val <= halfMax + stateEnd) alpha2 = 1;
        if (val > halfMax + stateEnd) alpha2 = 1 - (val - halfMax - stateEnd) / pEndDuration;
        Paint(sample.state1Images, alpha1);
        Paint(sample.state2, alpha2);
    }
}

// The member bodies are in this source file, so other files can link only against the types
// instantiated here. A further State2 type needs its own line.
template class CrossFade<engine::Image>;
template class CrossFade<engine::Graphic>;
