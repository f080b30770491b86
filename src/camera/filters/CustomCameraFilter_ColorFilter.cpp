#include "camera/filters/CustomCameraFilter_ColorFilter.h"

#include <algorithm>

#include "camera/filters/kernels/ShaderNames.h"
#include "engine/core/Time.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"

void CustomCameraFilter_ColorFilter::StartFilter() {
    // Every device here draws image effects on the CPU, so there is no unsupported case to switch off for.
    SCShader = engine::Shader::Find(camerafilters::shaders::kDrunk);
    ChangeRed = value1;
    ChangeGreen = value2;
    ChangeBlue = value3;
    Fade = value4;
}

engine::Material* CustomCameraFilter_ColorFilter::material() {
    if (!SCMaterial) {
        SCMaterial = engine::New<engine::Material>(SCShader);
        SCMaterial->Name("CustomCameraFilter_ColorFilter");
        // A new material (after the filter was switched off and on) starts from the kernel's own
        // wobbling defaults, so it needs the parameters again.
        count = std::max(count, 1);
    }
    return SCMaterial.Get();
}

void CustomCameraFilter_ColorFilter::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    EnsureStarted();
    if (!SCShader) {
        engine::Graphics::Blit(source, destination);
        return;
    }
    engine::Material* m = material();
    if (count > 0) {
        --count;
        TimeX += engine::Time::deltaTime();
        if (TimeX > 100) TimeX = 0;
        m->SetFloat("_TimeX", TimeX);
        m->SetFloat("_Value", Value);
        m->SetFloat("_Speed", Speed);
        m->SetFloat("_Distortion", Distortion);
        m->SetFloat("_DistortionWave", DistortionWave);
        m->SetFloat("_Wavy", Wavy);
        m->SetFloat("_Fade", Fade);
        m->SetFloat("_ColoredChange", ColoredChange);
        m->SetFloat("_ChangeRed", ChangeRed);
        m->SetFloat("_ChangeGreen", ChangeGreen);
        m->SetFloat("_ChangeBlue", ChangeBlue);
        m->SetFloat("_Colored", ColoredSaturate);
        m->SetVector("_ScreenResolution", {static_cast<float>(source->width()), static_cast<float>(source->height()), 0, 0});
    }
    engine::Graphics::Blit(source, destination, m);
}

void CustomCameraFilter_ColorFilter::OnDisable() {
    if (SCMaterial) engine::Object::DestroyImmediate(SCMaterial.Get());
    SCMaterial.Reset();
}
