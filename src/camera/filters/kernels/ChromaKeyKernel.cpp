// Chroma keying: a pixel whose red, green and blue each lie within their range of the key colour
// becomes transparent; a soft border of a third of the range keeps edges from fringing.
#include <algorithm>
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
    // How far each byte value of a channel lies from the key, in ranges: worked out once per band
    // for all 256 values instead of per pixel, to the same figures.
    float reach[3][256];
    if (active) {
        for (int i = 0; i < 3; ++i)
            for (int v = 0; v < 256; ++v) reach[i][v] = std::fabs(static_cast<float>(v) / 255.0f - keyed[i]) / ranges[i];
    }
    // At or below 1 a pixel is inside the key box and goes; from the border's end on it stays whole.
    constexpr float kInside = 1.0f, kBorderEnd = 1.33f;
    const engine::PixelRows& dest = context.Destination();
    for (int y = rowBegin; y < rowEnd; ++y) {
        std::span<Color32> row = dest.Row(y);
        context.SampleRow(y, row);
        if (!active) continue;
        for (Color32& pixel : row) {
            const float far = std::max({reach[0][pixel.r], reach[1][pixel.g], reach[2][pixel.b]});
            if (far >= kBorderEnd) continue;
            if (far <= kInside) {
                pixel.a = 0;
                continue;
            }
            const float keep = SmoothStep(kInside, kBorderEnd, far);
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
