/*
 * Pulses alpha in two separate ways. Registered images are painted together on each Update from
 * one phase, so they beat in step whenever they were added. The static HeartBeat functions instead
 * give each object its own tween, which runs without the preset clock and is found again through
 * the object that owns it.
 */
#include "ui/PresetAnimation/ImagePulses.h"

#include <algorithm>

#include "engine/tween/TweenEngine.h"

void ImagePulse::Start(engine::Image* image) {
    if (image) images.emplace_back(image);
}

void ImagePulse::Stop(engine::Image* image) {
    if (!image) return;
    // Only the first match goes, so an image registered twice is still pulsed by its other entry.
    const auto found = std::find(images.begin(), images.end(), engine::Ref<engine::Image>(image));
    if (found == images.end()) return;
    image->color(engine::Color::white());
    images.erase(found);
}

void ImagePulse::Update(float dt) {
    alpha = m_Alpha(m_Phase.Step(dt));
    for (const auto& image : images)
        if (image) image->color({1, 1, 1, alpha});
}

namespace {

engine::Material* MeshMaterial(engine::GameObject* target) {
    auto* mesh = target ? target->GetComponent<TextMesh>() : nullptr;
    return mesh ? mesh->material.Get() : nullptr;
}

}  // namespace

void PresetAnimation::HeartBeat::Start(engine::GameObject* target) {
    engine::Ref<engine::GameObject> ref(target);
    // The closure holds a Ref and looks the material up at each change, so a destroyed object or
    // missing mesh is passed over.
    _Start(target, [ref](float v) {
        if (engine::Material* material = ref ? MeshMaterial(ref.Get()) : nullptr) material->color({1, 1, 1, v});
    });
}

void PresetAnimation::HeartBeat::_Start(engine::GameObject* target, std::function<void(float)> onChange) {
    if (!target) return;
    // Ending the object's tweens first keeps a second start from stacking two pulses, but it ends
    // unrelated tweens on that object too.
    _Stop(target);
    engine::TweenParams params;
    params.duration = 0.6f;
    params.loop = engine::LoopMode::PingPong;
    engine::TweenEngine::Value(engine::Ref<engine::Object>(target), 2.0f, 0.3f, params,
                               [onChange = std::move(onChange)](float v) {
                                   // The part of the run from 2 down to 1 is a pause: nothing is
                                   // written and the last alpha stays.
                                   if (v >= 0 && v <= 1 && onChange) onChange(v);
                               });
}

void PresetAnimation::HeartBeat::Stop(engine::GameObject* target) {
    _Stop(target);
    if (engine::Material* material = MeshMaterial(target)) material->color(engine::Color::white());
}

void PresetAnimation::HeartBeat::_Stop(engine::GameObject* target) {
    if (target) engine::TweenEngine::StopAll(target);
}
