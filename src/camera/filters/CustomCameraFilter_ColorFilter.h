#pragma once

#include "camera/filters/CameraFilterBase.h"
#include "engine/Object.h"
#include "engine/Vector.h"

namespace engine {
class Material;
class Shader;
}  // namespace engine

// The colour tint of the effect table's first sixteen positions: the wobbling double-vision kernel
// with its waves at 0, tinted by red, green and blue changes at a fade. The parameters are written
// into the material in the first frame only (count); the material keeps them. Without its shader
// the camera image passes unchanged.
class CustomCameraFilter_ColorFilter : public CameraFilterBase {
public:
    engine::Shader* SCShader = nullptr;
    float TimeX = 1.0f;
    engine::Vector4 ScreenResolution{};
    engine::Ref<engine::Material> SCMaterial;
    float Value = 0;
    float Speed = 0;
    float Wavy = 0;
    float Distortion = 0;
    float DistortionWave = 0;
    float Fade = 0.15f;
    float ColoredSaturate = 1;
    float ColoredChange = 0;
    float ChangeRed = 0;
    float ChangeGreen = 0;
    float ChangeBlue = 0;
    int count = 1;

    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

protected:
    void StartFilter() override;
    void OnDisable() override;

private:
    engine::Material* material();
};
