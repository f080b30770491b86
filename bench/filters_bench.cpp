// The live filters at camera size: every filter kernel, the colour tint and the chroma key on a
// 1280x720 frame, on 8 threads and on 1, beside a plain copy (the memory-bandwidth floor). The rows
// are cut into bands as Graphics::Blit cuts them, and run on a pool of the given size (the calling
// thread counts as one), so the thread count is fixed whatever the machine has.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "camera/filters/FilterKinds.h"
#include "camera/filters/FilterShaders.h"
#include "camera/filters/kernels/ShaderNames.h"
#include "engine/core/ThreadPool.h"
#include "engine/graphics/BlitContext.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/PictureResources.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture2D.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A photo-like frame: gradients, texture and edges.
engine::Texture2D& Frame() {
    static engine::Texture2D* frame = [] {
        auto* texture = new engine::Texture2D(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y) {
            std::span<engine::Color32> row = texture->Row(y);
            for (int x = 0; x < kWidth; ++x) {
                const int noise = ((x * 2654435761u) ^ (y * 40503u)) >> 28;
                row[x] = {static_cast<std::uint8_t>((x * 255 / kWidth + noise) & 0xFF),
                          static_cast<std::uint8_t>((y * 255 / kHeight + noise) & 0xFF),
                          static_cast<std::uint8_t>(((x / 40 + y / 40) % 2) * 120 + noise * 4), 255};
            }
        }
        texture->Apply();
        return texture;
    }();
    return *frame;
}

engine::ThreadPool& PoolFor(int threads) {
    static std::unique_ptr<engine::ThreadPool> pools[16];
    auto& pool = pools[threads];
    if (!pool && threads > 1) pool = std::make_unique<engine::ThreadPool>(threads - 1);
    return *pool;
}

// One blit through the kernel, banded as the engine's blits are.
void RunBlit(const engine::ShaderKernel& kernel, const engine::BlitContext& context, int threads) {
    constexpr int kMinBandRows = 8;
    const int bands = std::clamp(kHeight / kMinBandRows, 1, threads * 4);
    auto band = [&](int i) {
        kernel(context, kHeight * i / bands, kHeight * (i + 1) / bands);
    };
    if (threads == 1) {
        for (int i = 0; i < bands; ++i) band(i);
        return;
    }
    PoolFor(threads).ParallelFor(0, bands, band);
}

void BM_Filter(benchmark::State& state, std::string shaderName, bool picture) {
    FilterShaders::Register();
    const int threads = static_cast<int>(state.range(0));
    engine::Shader* shader = engine::Shader::Find(shaderName);
    engine::Material material(shader);
    material.SetFloat("_TimeX", 1.3f);
    engine::Ref<engine::Texture2D> sprite;
    if (picture) {
        sprite = engine::PictureResources::Load(filterkinds::kBlizzardPicture);
        material.SetTexture("_ParticleTex", sprite.Get());
    }
    if (shaderName == camerafilters::shaders::kDrunk) {
        // The tint rows: waves off, Sweet's changes.
        for (const char* wave : {"_Value", "_Distortion"}) material.SetFloat(wave, 0);
        material.SetFloat("_ChangeRed", 0.2f), material.SetFloat("_ChangeGreen", 0.15f);
        material.SetFloat("_ChangeBlue", 0.22f), material.SetFloat("_Fade", 0.15f);
    }
    engine::RenderTexture target(kWidth, kHeight, 0);
    target.EnsurePixels();
    const engine::BlitContext context(Frame().View(), target.Rows(), engine::Vector2::one(), engine::Vector2::zero(),
                                      shader ? &material : nullptr);
    const engine::ShaderKernel& kernel = shader ? shader->Kernel() : engine::Shader::Find("Hidden/BlitCopy")->Kernel();
    for (auto _ : state) {
        RunBlit(kernel, context, threads);
        benchmark::DoNotOptimize(target.Pixels().data());
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

int Register() {
    auto add = [](const std::string& label, const std::string& shader, bool picture) {
        benchmark::RegisterBenchmark(("Filter/" + label).c_str(), BM_Filter, shader, picture)
            ->Arg(8)
            ->Arg(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    };
    add("PlainCopy", "Hidden/BlitCopy", false);
    add("ColorTint", std::string(camerafilters::shaders::kDrunk), false);
    for (const FilterKind* kind : filterkinds::kAll) add(std::string(kind->name), std::string(kind->shader), kind->usesPicture);
    add("ChromaKey", std::string(camerafilters::shaders::kChromaKey), false);
    return 0;
}
const int registered = Register();

}  // namespace
