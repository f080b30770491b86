#pragma once

#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "camera/filters/FilterShaders.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture2D.h"

// Pictures and a one-call blit for the filter tests.
namespace filterframes {

using engine::Color32;

// A camera-like scene: sky gradient, ground, a skin-coloured face with eyes, a saturated red, green
// and blue patch, a white stripe and a few dark lines, so every effect has edges, colours and lights.
inline engine::Ref<engine::Texture2D> Scene(int width, int height) {
    engine::Ref<engine::Texture2D> texture = engine::New<engine::Texture2D>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float u = (x + 0.5f) / width;
            const float v = (y + 0.5f) / height;
            float r = 0.35f + 0.2f * v, g = 0.55f + 0.25f * v, b = 0.85f;  // sky
            if (v < 0.35f) r = 0.25f + 0.2f * u, g = 0.45f, b = 0.2f;        // ground
            const float fx = (u - 0.5f) * width / height, fy = v - 0.5f;
            if (fx * fx + fy * fy < 0.06f) r = 0.92f, g = 0.72f, b = 0.6f;  // face
            for (float ex : {-0.08f, 0.08f})
                if ((fx - ex) * (fx - ex) + (fy - 0.06f) * (fy - 0.06f) < 0.0012f) r = g = b = 0.08f;
            if (u > 0.05f && u < 0.25f && v > 0.6f && v < 0.9f) {
                const int patch = static_cast<int>((v - 0.6f) / 0.1f);
                r = patch == 0, g = patch == 1, b = patch == 2;
            }
            if (u > 0.8f && u < 0.86f) r = g = b = 0.98f;
            if (v > 0.12f && v < 0.3f && static_cast<int>(u * 40) % 5 == 0) r = g = b = 0.1f;
            texture->SetPixel(x, y, {r, g, b, 1});
        }
    }
    texture->Apply();
    return texture;
}

// A flat picture of one colour.
inline engine::Ref<engine::Texture2D> Flat(int width, int height, Color32 colour) {
    engine::Ref<engine::Texture2D> texture = engine::New<engine::Texture2D>(width, height);
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * height, colour);
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

using Floats = std::vector<std::pair<const char*, float>>;

// The source through the named shader with the given floats (the rest at their defaults), at the
// destination size; the destination's pixels, bottom row first.
inline std::vector<Color32> Run(std::string_view shader, engine::Texture2D* source, const Floats& floats = {},
                                int width = 0, int height = 0, engine::Texture* picture = nullptr) {
    FilterShaders::Register();
    engine::Ref<engine::Material> material = engine::New<engine::Material>(engine::Shader::Find(shader));
    for (const auto& [name, value] : floats) material->SetFloat(name, value);
    if (picture) material->SetTexture("_ParticleTex", picture);
    engine::Ref<engine::RenderTexture> target = engine::New<engine::RenderTexture>(
        width ? width : source->width(), height ? height : source->height(), 0);
    engine::Graphics::Blit(source, target.Get(), material.Get());
    std::vector<Color32> pixels(target->Pixels().begin(), target->Pixels().end());
    engine::Object::DestroyImmediate(target.Get());
    engine::Object::DestroyImmediate(material.Get());
    return pixels;
}

// Largest channel difference between two pictures of the same size.
inline int MaxDifference(const std::vector<Color32>& a, const std::vector<Color32>& b) {
    int most = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        most = std::max({most, std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b),
                         std::abs(a[i].a - b[i].a)});
    }
    return most;
}

}  // namespace filterframes
