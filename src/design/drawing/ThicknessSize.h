#pragma once

#include "engine/core/Behaviour.h"

namespace Nimbo::Vellic::Logic {

// One stroke thickness button, beside its picture; the chosen one shows half transparent.
class ThicknessSize : public engine::Behaviour {
public:
    // The stroke width before the tool's factor.
    float value = 0.025f;

    void EnableSelection();
    void DisableSelection();

private:
    void SetAlpha(float alpha);
};

}  // namespace Nimbo::Vellic::Logic
