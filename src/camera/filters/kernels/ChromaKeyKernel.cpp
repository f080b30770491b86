// Chroma keying: a pixel whose red, green and blue each lie within their range of the key colour
// becomes transparent; a soft border of a third of the range keeps edges from fringing.
#include <cmath>

#include "camera/filters/kernels/FilterKernels.h"
#include "camera/filters/kernels/KernelSupport.h"
#include "camera/filters/kernels/ShaderNames.h"
#include "engine/graphics/Shader.h"

namespace camerafilters {
namespace {

void ChromaKey(const BlitContext& context, int rowBegin, int rowEnd) {
    const engine::Material* material = context.GetMaterial();
    const engine::Color key = material ? material->GetColor("_TransColor") : engine::Color{};
    const float ranges[3] = {Param(context, "_RangeRed", 0, 1), Param(context, "_RangeGreen", 0, 1),
                             Param(context, "_RangeBlue", 0, 1)};
    const float keyed[3] = {Clamp01(key.r), Clamp01(key.g), Clamp01(key.b)};
    const bool active = ranges[0] > 0 && ranges[1] > 0 && ranges[2] > 0;
    const engine::PixelRows& dest = context.Destination();
    for (int y = rowBegin; y < rowEnd; ++y) {
        std::span<Color32> row = dest.Row(y);
        context.SampleRow(y, row);
        if (!active) continue;
        for (Color32& pixel : row) {
            const float channels[3] = {pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f};
            float reach = 0;  // how far outside the key box, in ranges; below 1 is inside
            for (int i = 0; i < 3; ++i) reach = std::max(reach, std::fabs(channels[i] - keyed[i]) / ranges[i]);
            const float keep = SmoothStep(1.0f, 1.33f, reach);
            pixel.a = static_cast<std::uint8_t>(static_cast<float>(pixel.a) * keep + 0.5f);
        }
    }
}

}  // namespace

void RegisterChromaKeyKernel() {
    engine::ShaderProperties properties;
    properties.colors.emplace("_TransColor", engine::Color(0, 1, 0, 1));
    for (const char* range : {"_RangeRed", "_RangeGreen", "_RangeBlue"}) properties.floats.emplace(range, 0.1f);
    engine::Shader::Register(std::string(shaders::kChromaKey), ChromaKey, std::move(properties));
}

}  // namespace camerafilters
