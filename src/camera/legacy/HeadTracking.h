#pragma once

#include "engine/core/Behaviour.h"

// Turns its object by the gyroscope of an earlier design, reached by nothing now: the whole-number
// rates at the start are the rest position, and each frame the object turns by how far the current
// rate is from it, in degrees. Main thread only.
class HeadTracking : public engine::Behaviour {
public:
    int initialOrientationX = 0;
    int initialOrientationY = 0;
    int initialOrientationZ = 0;

protected:
    void Start() override;
    void Update() override;
};
