/*
 * Runs one tween from 3 to -3 and back, showing the second text while the value is positive and
 * the first otherwise.
 */
#include "ui/PresetAnimation/PairSwapText.h"

#include <cmath>

#include "engine/tween/TweenEngine.h"

PresetAnimation::PairSwapText::PairSwapText(TextMesh* pairSwapState1Text, TextMesh* pairSwapState2Text) {
    // The tween belongs to the first text's object, so without that text nothing starts; a null
    // second text is merely skipped when painting.
    if (!pairSwapState1Text) return;
    engine::Ref<TextMesh> one(pairSwapState1Text), two(pairSwapState2Text);
    auto paint = [](const engine::Ref<TextMesh>& mesh, float alpha) {
        if (mesh && mesh->material) mesh->material->color({1, 1, 1, alpha});
    };
    engine::TweenParams params;
    params.duration = 2;
    params.loop = engine::LoopMode::PingPong;
    engine::TweenEngine::Value(engine::Ref<engine::Object>(pairSwapState1Text->gameObject()), 3.0f, -3.0f, params,
                               [one, two, paint](float v) {
                                   // Values beyond 1 in size keep a text fully opaque, so the fade
                                   // happens only near the crossing at 0.
                                   paint(one, v <= 0 ? std::fabs(v) : 0);
                                   paint(two, v <= 0 ? 0 : std::fabs(v));
                               });
}
