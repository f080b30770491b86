/*
 * Draws the wall of small screens on the CPU, one destination pixel at a time, and registers that
 * kernel under its shader name. RegisterTechScreensShader must run before a filter looks the
 * shader up; from then on the kernel reads its settings from the blit context. It writes only rows
 * rowBegin up to rowEnd and keeps no state between calls, so one frame can be drawn in separate
 * row ranges.
 */
#include "camera/legacy/CameraFilter_TechScreens.h"

#include "camera/filters/kernels/KernelSupport.h"
#include "engine/graphics/Shader.h"

namespace {

using camerafilters::Clamp;
using engine::Color32;
using camerafilters::Param;

// Each destination pixel reads the source at its place inside its own screen (nearest tap), scaled
// by the bezel shade and the rolling band.
void TechScreens(const engine::BlitContext& context, int rowBegin, int rowEnd) {
    const engine::TextureView& source = context.Source();
    const engine::PixelRows& dest = context.Destination();
    if (source.Empty()) return;
    const float tiles = Param(context, "_Tiles", 1, 256);
    const float speed = Param(context, "_Speed", -100, 100);
    const float time = camerafilters::TimeParam(context);
    // Screens are square: the width sets the side for both axes, so a 640-pixel frame with 8 tiles
    // gets 80-pixel screens. The floor of 1 keeps the divisions below sound when there are more
    // tiles than pixels.
    const float cell = std::max(1.0f, static_cast<float>(dest.width) / tiles);
    const float band = camerafilters::Fract(time * speed);
    for (int y = rowBegin; y < rowEnd; ++y) {
        Color32* row = dest.pixels + static_cast<std::ptrdiff_t>(y) * dest.width;
        const float cy = camerafilters::Fract((static_cast<float>(y) + 0.5f) / cell);
        // The min holds a place that rounds up to the full height on the last source row.
        const int sy = std::min(source.height - 1, static_cast<int>(cy * static_cast<float>(source.height)));
        const float edgeY = std::min(cy, 1 - cy);
        // Brightest just below the band's line, fading over a fifth of the screen.
        const float behind = camerafilters::Fract(band - (1 - cy));
        const float roll = 1 + 0.35f * std::max(0.0f, 1 - behind * 5);
        const Color32* sourceRow = source.Row(sy);
        for (int x = 0; x < dest.width; ++x) {
            const float cx = camerafilters::Fract((static_cast<float>(x) + 0.5f) / cell);
            const int sx = std::min(source.width - 1, static_cast<int>(cx * static_cast<float>(source.width)));
            const float edge = std::min(edgeY, std::min(cx, 1 - cx)) * cell;
            // The distance to the nearest edge is in pixels here: centres at 0.5, 1.5 and 2.5 give
            // 0, about 0.67 and 1, so the bezel stays equally thin at any tile count.
            const float bezel = Clamp(edge - 0.5f, 0, 1.5f) / 1.5f;
            const float shade = bezel * roll;
            const Color32 c = sourceRow[sx];
            auto channel = [shade](std::uint8_t v, float tint) {
                // The clamp is needed because band and tint can pass the byte range: blue 200 *
                // 1.35 * 1.15 is about 310 and becomes 255.
                return static_cast<std::uint8_t>(Clamp(static_cast<float>(v) * shade * tint, 0, 255));
            };
            row[x] = {channel(c.r, 0.85f), channel(c.g, 1.0f), channel(c.b, 1.15f), c.a};
        }
    }
}

}  // namespace

void RegisterTechScreensShader() {
    if (engine::Shader::Find(filterkinds::kTechScreens.shader)) return;
    camerafilters::RegisterKernel(filterkinds::kTechScreens.shader, TechScreens,
                                  {{"_TimeX", 0}, {"_Tiles", 8}, {"_Speed", 0.5f}});
}
