/*
 * Runs a looping colour tween owned by the text's game object, which is also the key for stopping
 * it. Stopping therefore ends every tween on that object, not only the colour one.
 */
#include "ui/PresetAnimation/TextColorChange.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"

void PresetAnimation::TextColorChange::Start(engine::Graphic* text, engine::Color colorFrom, engine::Color colorTo) {
    if (!text) return;
    // Without this, a repeated start would leave two tweens writing different colours.
    Stop(text);
    engine::Ref<engine::Graphic> ref(text);
    engine::TweenParams params;
    params.duration = 0.8f;
    params.loop = engine::LoopMode::PingPong;
    engine::TweenEngine::Value(engine::Ref<engine::Object>(text->gameObject()), colorFrom, colorTo, params,
                               [ref](engine::Color c) {
                                   if (ref) ref->color(c);
                               });
}

void PresetAnimation::TextColorChange::Stop(engine::Graphic* text) {
    if (text) engine::TweenEngine::StopAll(text->gameObject());
}

void PresetAnimation::TextColorChange::Stop(engine::Graphic* text, engine::Color color) {
    // The tween must end before the colour is set, or its next change would overwrite it.
    Stop(text);
    if (text) text->color(color);
}
