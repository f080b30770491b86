/*
 * Turns one triangle phase into a value running between 3 and -3, whose sign picks the visible
 * side and whose size is that side's alpha. A sign change also advances the text index handed to
 * TextToggle. The index and the last sign are static on PresetAnimation, so they outlive this
 * object.
 */
#include "ui/PresetAnimation/Group2SecondsTween.h"

#include <algorithm>
#include <cmath>

#include "ui/PresetAnimation/ImageShareColor.h"
#include "ui/PresetAnimation/TextToggle.h"

namespace {

using Images = std::vector<engine::Ref<engine::Image>>;

void Paint(const engine::Ref<TextMesh>& mesh, float alpha) {
    if (mesh && mesh->material) mesh->material->color({1, 1, 1, alpha});
}

void Paint(const Images& images, float alpha) {
    for (const auto& image : images)
        if (image) image->color({1, 1, 1, alpha});
}

// Destroyed images are dropped in the state-1 half only.
void PaintAndPurge(Images& images, float alpha) {
    Paint(images, alpha);
    std::erase_if(images, [](const engine::Ref<engine::Image>& image) { return !image; });
}

}  // namespace

void PresetAnimation::Group_2SecondsTween::Update(float dt) {
    // Phase 2 gives 3, phase 1 gives 0 and phase 0 gives -3, so alpha drops below 1 only within a
    // third of a second of a change.
    val = 3 * m_Phase.Step(dt) - 3;
    alpha = std::fabs(val);
    if (val <= 0) {
        Paint(pairSwapState1Text, alpha);
        Paint(pairSwapState2Text, 0);
        PaintAndPurge(ImageShareColor::material1_Images, alpha);
        PaintAndPurge(ImageShareColor::material2_Images, 0);
    } else {
        Paint(pairSwapState1Text, 0);
        Paint(pairSwapState2Text, alpha);
        Paint(ImageShareColor::material1_Images, 0);
        Paint(ImageShareColor::material2_Images, alpha);
    }
    // Labels switch strings while alpha is near 0, which hides the jump. A val of exactly 0 counts
    // as no change until the next step.
    if ((lastPositive && val < 0) || (!lastPositive && val > 0)) {
        lastPositive = !lastPositive;
        TextIndex = (TextIndex + 1) % 60;
    }
    TextToggle::_Step(TextIndex, std::min(alpha, 1.0f));
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    Paint(heartBeatText_TM, alpha);
}
