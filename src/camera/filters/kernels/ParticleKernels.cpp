// Falling particles drawn from a picture in a few depth layers, and the blizzard built on them.
// Each layer is a scrolling grid with at most one particle per cell, so a pixel looks at one cell
// per layer; the same clock always gives the same flakes.
#include <cmath>
#include <vector>

#include "camera/filters/kernels/FilterKernels.h"
#include "camera/filters/kernels/KernelSupport.h"
#include "camera/filters/kernels/ShaderNames.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"

namespace camerafilters {
namespace {

struct Fall {
    float nearDistance;
    float farDistance;
    float intensity;
    float size;   // particle height in tenths of the frame height, at distance 1
    float speed;  // frame heights per second at distance 1
    float wind;   // sideways drift per unit of fall
    float density;
    int layers;
};

constexpr int kPeriod = 128;

void DrawFall(const BlitContext& context, int rowBegin, int rowEnd, const Fall& fall, float fog) {
    const engine::Texture* picture = context.GetMaterial() ? context.GetMaterial()->GetTexture("_ParticleTex") : nullptr;
    const engine::TextureView sprite = picture ? picture->View() : engine::TextureView{};
    if (sprite.Empty()) {
        // Without its picture the filter shows the plain frame.
        for (int y = rowBegin; y < rowEnd; ++y) context.SampleRow(y, context.Destination().Row(y));
        return;
    }
    const float time = TimeParam(context);
    const float height = static_cast<float>(context.Destination().height);
    struct Layer {
        float cell, scale, shiftX, shiftY, opacity;
    };
    Layer layers[8];
    const int count = std::clamp(fall.layers, 1, 8);
    for (int i = 0; i < count; ++i) {
        const float t = count == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(count - 1);
        const float depth = std::max(0.05f, Lerp(fall.nearDistance, fall.farDistance, t) * (1 + t));
        const float pixels = std::max(2.0f, height * 0.1f * fall.size / depth);
        // The grid repeats every kPeriod cells both ways, so the scroll wraps without a jump.
        const float cell = pixels * 2.2f;
        const float span = cell * kPeriod;
        const float drop = Fract(time * fall.speed * height / (depth * span)) * span;
        const float drift = Fract(time * fall.speed * fall.wind * height / (depth * span)) * span;
        layers[i] = {cell, 2.2f, drift + static_cast<float>(i) * 131.0f, drop + static_cast<float>(i) * 71.0f,
                     Clamp01(fall.intensity * 0.75f) * (1 - 0.4f * t)};
    }
    const __m128 mist = Rgb(0.85f, 0.9f, 0.97f);
    const engine::PixelRows& dest = context.Destination();
    thread_local std::vector<Lanes> line;
    line.resize(static_cast<std::size_t>(dest.width));
    for (int y = rowBegin; y < rowEnd; ++y) {
        std::span<Color32> row = dest.Row(y);
        context.SampleRow(y, row);
        for (int x = 0; x < dest.width; ++x) {
            const __m128 c = Load(row[static_cast<std::size_t>(x)]);
            line[static_cast<std::size_t>(x)].v = fog > 0 ? WithAlpha(Mix(c, mist, fog), c) : c;
        }
        // Far layers first; each cell of a row is looked at once and only its particle's pixels are drawn.
        for (int i = count - 1; i >= 0; --i) {
            const Layer& layer = layers[i];
            const float gy = (static_cast<float>(y) + layer.shiftY) / layer.cell;
            const float cellY = std::floor(gy);
            const float room = 1 - 1 / layer.scale;
            const int firstCell = Whole(layer.shiftX / layer.cell);
            const int lastCell = Whole((static_cast<float>(dest.width - 1) + layer.shiftX) / layer.cell);
            for (int cellX = firstCell; cellX <= lastCell; ++cellX) {
                const std::uint32_t h = Hash(cellX & (kPeriod - 1), Whole(cellY) & (kPeriod - 1), i);
                if (Unit(h) >= fall.density) continue;
                const float offsetX = Unit(Hash(h)) * room;
                const float v = (gy - cellY - Unit(Hash(h + 1)) * room) * layer.scale;
                if (v < 0 || v >= 1) continue;
                const float left = (static_cast<float>(cellX) + offsetX) * layer.cell - layer.shiftX;
                const int from = std::max(0, Whole(std::ceil(left)));
                const int to = std::min(dest.width, Whole(std::ceil(left + layer.cell / layer.scale)));
                const float sv = v * static_cast<float>(sprite.height);
                for (int x = from; x < to; ++x) {
                    const float u = (static_cast<float>(x) - left) / layer.cell * layer.scale;
                    if (u < 0 || u >= 1) continue;
                    const __m128 p = Load(Bilinear(sprite, u * static_cast<float>(sprite.width), sv));
                    __m128& c = line[static_cast<std::size_t>(x)].v;
                    c = Mix(c, WithAlpha(p, c), Channel(p, 3) * layer.opacity);
                }
            }
        }
        for (int x = 0; x < dest.width; ++x) row[static_cast<std::size_t>(x)] = Store(line[static_cast<std::size_t>(x)].v);
    }
}

void Particles(const BlitContext& context, int rowBegin, int rowEnd) {
    const Fall fall{Param(context, "_Near", 0.05f, 100), Param(context, "_Far", 0.05f, 100), Param(context, "_Intensity", 0, 100),
                    Param(context, "_Size", 0.05f, 10),  Param(context, "_Speed", -10, 10), 0.0f, 0.35f, 4};
    DrawFall(context, rowBegin, rowEnd, fall, 0);
}

// Many small flakes on a slant wind, fast, in a cold mist.
void Blizzard(const BlitContext& context, int rowBegin, int rowEnd) {
    const Fall fall{0.7f, 1.2f, 1.8f, 0.22f, Param(context, "_Speed", -10, 10), 0.55f, 0.55f, 5};
    DrawFall(context, rowBegin, rowEnd, fall, Param(context, "_Fog", 0, 1));
}

void RegisterFall(std::string_view name, void (*kernel)(const BlitContext&, int, int),
                  std::initializer_list<std::pair<const char*, float>> floats) {
    RegisterKernel(name, kernel, floats);
    // The picture slot, declared so that materials list it.
    engine::Shader* shader = engine::Shader::Find(name);
    engine::ShaderProperties properties = shader->Properties();
    properties.textures.emplace_back("_ParticleTex");
    engine::Shader::Register(std::string(name), shader->Kernel(), std::move(properties));
}

}  // namespace

void RegisterParticleKernels() {
    RegisterFall(shaders::kParticles, Particles,
                 {{"_TimeX", 0}, {"_Near", 0.7f}, {"_Far", 1}, {"_Intensity", 1}, {"_Size", 0.4f}, {"_Speed", 0.2f}});
    RegisterFall(shaders::kBlizzard, Blizzard, {{"_TimeX", 0}, {"_Speed", 0.9f}, {"_Fog", 0.14f}});
}

}  // namespace camerafilters
