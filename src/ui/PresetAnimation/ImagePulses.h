#pragma once

#include <functional>
#include <vector>

#include "engine/Object.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/PresetAnimation/PresetAnimation.h"
#include "ui/PresetAnimation/TrianglePhase.h"

// An alpha pulse over registered images, stepped by the preset clock: each step writes white with
// the pulse's alpha into every image (values above 1 show as opaque).
class ImagePulse {
public:
    std::vector<engine::Ref<engine::Image>> images;
    float alpha = 0;
    float time() const { return m_Phase.time; }

    // Null is ignored; duplicates are kept and written twice.
    void Start(engine::Image* image);
    // Opaque white and one entry fewer; nothing for null or an unregistered image.
    void Stop(engine::Image* image);
    void Update(float dt);

protected:
    ImagePulse(float half, std::function<float(float)> alphaOfPhase) : m_Phase(half), m_Alpha(std::move(alphaOfPhase)) {}

private:
    TrianglePhase m_Phase;
    std::function<float(float)> m_Alpha;
};

class PresetAnimation::HeartBeat : public ImagePulse {
public:
    HeartBeat() : ImagePulse(0.6f, [](float a) { return 0.3f + (a / 0.6f) * 1.7f; }) {}
    using ImagePulse::Start;
    using ImagePulse::Stop;

    // Tween-driven pulse of an object drawn through a material (a text mesh).
    static void Start(engine::GameObject* target);
    static void _Start(engine::GameObject* target, std::function<void(float)> onChange);
    static void Stop(engine::GameObject* target);
    static void _Stop(engine::GameObject* target);
};

class PresetAnimation::WorldMapIconAnim : public ImagePulse {
public:
    WorldMapIconAnim() : ImagePulse(0.5f, [](float a) { return 0.5f + a; }) {}
};

class PresetAnimation::EnergyCrystalAnim : public ImagePulse {
public:
    EnergyCrystalAnim() : ImagePulse(2.0f, [](float a) { return 0.5f * a; }) {}
};
