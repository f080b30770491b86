/*
 * Paints a two-colour gradient one line of equal colour at a time, working on a copy of the pixels
 * that is written back once at the end. CreateGradient makes a new texture and fills it through
 * FillGradient in Replace mode.
 */
#include "imaging/effects/ImageGradient.h"

#include <vector>

namespace Rastel {

engine::Texture2D* ImageGradient::FillGradient(engine::Texture2D* targetTexture, engine::Color color1,
                                               engine::Color color2, bool isHorizontal, SetPixelMode setPixelMode) {
    if (!targetTexture) return nullptr;
    // A mode value outside the enum leaves the texture untouched.
    if (setPixelMode != SetPixelMode::Replace && setPixelMode != SetPixelMode::Combine) return targetTexture;
    const int width = targetTexture->width();
    const int height = targetTexture->height();
    const int steps = isHorizontal ? width : height;
    std::vector<engine::Color> pixels = targetTexture->GetPixels();
    for (int i = 0; i < steps; ++i) {
        // Dividing by steps - 1 makes the last line exactly color2: with 5 steps, t runs 0, 0.25,
        // 0.5, 0.75, 1. A single step would divide by zero, so it takes t 0.
        const float t = steps > 1 ? static_cast<float>(i) / static_cast<float>(steps - 1) : 0.0f;
        const engine::Color c = engine::Color::Lerp(color1, color2, t);
        const int across = isHorizontal ? height : width;
        for (int j = 0; j < across; ++j) {
            const int x = isHorizontal ? i : j;
            const int y = isHorizontal ? j : i;
            // Pixels lie row after row, so y is multiplied by the width in both directions.
            engine::Color& p = pixels[static_cast<std::size_t>(y) * width + x];
            p = setPixelMode == SetPixelMode::Replace ? c : c + p * ((1.0f - c.a) * p.a);
        }
    }
    targetTexture->SetPixels(pixels);
    targetTexture->Apply();
    return targetTexture;
}

engine::Ref<engine::Texture2D> ImageGradient::CreateGradient(int width, int height, engine::Color color1,
                                                             engine::Color color2, bool isHorizontal) {
    engine::Ref<engine::Texture2D> texture =
        engine::New<engine::Texture2D>(width, height, engine::TextureFormat::RGBA32, false);
    texture->wrapMode(engine::TextureWrapMode::Clamp);
    FillGradient(texture.Get(), color1, color2, isHorizontal, SetPixelMode::Replace);
    return texture;
}

}  // namespace Rastel
