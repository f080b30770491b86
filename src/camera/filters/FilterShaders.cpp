/*
 * Registers the filter kernels and a factory for the chroma-key material, once per process however
 * often it is called.
 */
#include "camera/filters/FilterShaders.h"

#include "camera/filters/kernels/FilterKernels.h"
#include "camera/filters/kernels/ShaderNames.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MaterialResources.h"
#include "engine/graphics/Shader.h"

void FilterShaders::Register() {
    // The initialiser of a local static runs on the first call only, so every demo scene can call
    // Register when it is built without registering anything twice.
    static const bool registered = [] {
        camerafilters::RegisterColorKernels();
        camerafilters::RegisterGradientKernels();
        camerafilters::RegisterVisionKernels();
        camerafilters::RegisterWarpKernels();
        camerafilters::RegisterDrawingKernels();
        camerafilters::RegisterBlurKernels();
        camerafilters::RegisterParticleKernels();
        camerafilters::RegisterMatrixKernels();
        camerafilters::RegisterChromaKeyKernel();
        // The shader is looked up when the factory runs, not at registration. If it is not found
        // the result is an empty Ref, so users of the material must allow for null.
        engine::MaterialResources::Register(kChromaKeyMaterial, [] {
            engine::Shader* shader = engine::Shader::Find(camerafilters::shaders::kChromaKey);
            if (!shader) return engine::Ref<engine::Material>();
            engine::Ref<engine::Material> material = engine::New<engine::Material>(shader);
            material->Name("ChromaKey");
            return material;
        });
        return true;
    }();
    (void)registered;
}
