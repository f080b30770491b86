/*
 * Scales one triangle phase to 0..1 and derives the colours of all three meshes from it, passing
 * over a missing mesh or material.
 */
#include "ui/PresetAnimation/GroupBeatTextTween.h"

#include <algorithm>

namespace {

void Paint(const engine::Ref<TextMesh>& mesh, engine::Color color) {
    if (mesh && mesh->material) mesh->material->color(color);
}

}  // namespace

void PresetAnimation::Group_BeatTextTween::Update(float dt) {
    val = m_Phase.Step(dt) / 0.8f;
    // The floor of 0.3 stops the tint short of pure red or green and holds it there while the
    // phase is under 0.24 s.
    color = std::clamp(val, 0.3f, 1.0f);
    Paint(redBeatTextMesh, {1, color, color, 1});
    Paint(greenBeatTextMesh, {color, 1, color, 1});
    blue = 0.4f + 0.6f * val;
    red = 1 - 0.6f * val;
    Paint(blueYellowBeatTextMesh, {red, 1, blue, 1});
}
