#pragma once

#include "ui/PresetAnimation/PresetAnimation.h"
#include "ui/PresetAnimation/TrianglePhase.h"

// Three text meshes beating between white and red, green, and blue-to-yellow over 1.6 s.
class PresetAnimation::Group_BeatTextTween {
public:
    Group_BeatTextTween(engine::Ref<TextMesh> red, engine::Ref<TextMesh> green, engine::Ref<TextMesh> blueYellow)
        : redBeatTextMesh(red), greenBeatTextMesh(green), blueYellowBeatTextMesh(blueYellow) {}

    engine::Ref<TextMesh> redBeatTextMesh, greenBeatTextMesh, blueYellowBeatTextMesh;
    float val = 0, color = 0, blue = 0, red = 0;
    float time() const { return m_Phase.time; }

    void Update(float dt);

private:
    TrianglePhase m_Phase{0.8f};
};
