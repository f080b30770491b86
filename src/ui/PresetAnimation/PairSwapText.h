#pragma once

#include "ui/PresetAnimation/PresetAnimation.h"

// The pair-of-texts swap on a tween of its own, every frame: state 2 first, then a change each 2 s.
// Stopped only by stopping the tweens of the first text's object or destroying it.
class PresetAnimation::PairSwapText {
public:
    PairSwapText(TextMesh* pairSwapState1Text, TextMesh* pairSwapState2Text);
};
