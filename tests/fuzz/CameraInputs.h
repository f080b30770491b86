#pragma once

// What the camera fuzz targets do with one input; the corpus tests replay the same calls.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "camera/filters/FilterKinds.h"
#include "camera/filters/FilterShaders.h"
#include "camera/filters/kernels/ShaderNames.h"
#include "camera/qr/QRLink.h"
#include "engine/AsciiCase.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture2D.h"
#include "platform/UrlOpener.h"

namespace fuzzinput {

// One filter kernel on a frame of any small size: byte 0 picks the kernel (the chroma key after the
// kinds), bytes 1 to 4 the source and destination sizes (a destination size of 0 is the source's),
// byte 5 the particle picture's size (0 none); then one raw 32-bit float per declared parameter, in
// name order, bits as given (NaN, infinities and huge values included); the rest are pixels.
inline void RunFilterKernel(std::span<const std::uint8_t> input) {
    if (input.size() < 6) return;
    FilterShaders::Register();
    const std::size_t kinds = filterkinds::kAll.size();
    const std::size_t pick = input[0] % (kinds + 1);
    const std::string_view name = pick == kinds ? camerafilters::shaders::kChromaKey : filterkinds::kAll[pick]->shader;
    engine::Shader* shader = engine::Shader::Find(name);
    if (!shader) return;
    const int sw = 1 + input[1] % 48, sh = 1 + input[2] % 48;
    const int dw = input[3] % 48 == 0 ? sw : input[3] % 48, dh = input[4] % 48 == 0 ? sh : input[4] % 48;
    const int sprite = input[5] % 9;
    std::size_t at = 6;
    auto nextFloat = [&]() {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits = (bits << 8) | (at < input.size() ? input[at++] : 0u);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    };
    engine::Material material(shader);
    for (const auto& entry : shader->Properties().floats) material.SetFloat(entry.first, nextFloat());
    for (const auto& entry : shader->Properties().colors)
        material.SetColor(entry.first, {nextFloat(), nextFloat(), nextFloat(), nextFloat()});
    const std::span<const std::uint8_t> rest = input.subspan(std::min(at, input.size()));
    auto pixels = [&](int width, int height) {
        std::vector<engine::Color32> colours(static_cast<std::size_t>(width) * height);
        for (std::size_t i = 0; i < colours.size(); ++i) {
            auto byte = [&](std::size_t j) {
                return rest.empty() ? static_cast<std::uint8_t>(i * 37 + j * 91) : rest[(i * 4 + j) % rest.size()];
            };
            colours[i] = {byte(0), byte(1), byte(2), byte(3)};
        }
        return colours;
    };
    engine::Texture2D source(sw, sh);
    source.SetPixels32(pixels(sw, sh));
    source.Apply();
    engine::Texture2D picture(std::max(1, sprite), std::max(1, sprite));
    if (sprite) {
        picture.SetPixels32(pixels(sprite, sprite));
        picture.Apply();
        material.SetTexture("_ParticleTex", &picture);
    }
    engine::RenderTexture target(dw, dh, 0);
    engine::Graphics::Blit(&source, &target, &material);
}


// The QR screens test every text they scan or are given; the longest is 64 KB.
inline constexpr std::size_t kMaxLinkText = 64 * 1024;

// A scanned or typed text through the link test. A text taken for a link must open as an http or
// https address the opener accepts, and stay a link once its scheme is in front.
inline void LinkTest(std::span<const std::uint8_t> input) {
    if (input.size() > kMaxLinkText) input = input.first(kMaxLinkText);
    const std::string text(input.begin(), input.end());
    if (!QRLink::IsLink(text)) return;
    const std::string url = QRLink::WithScheme(text);
    const bool web = engine::AsciiCase::StartsWith(url, "http://") || engine::AsciiCase::StartsWith(url, "https://");
    if (!web || !QRLink::IsLink(url) || !platform::UrlOpener::IsAllowed(url)) std::abort();
}

}  // namespace fuzzinput
