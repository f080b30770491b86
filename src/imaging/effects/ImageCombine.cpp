/*
 * Lays an overlay onto a copy of a base texture. CombineAnchored turns fractions and offsets into
 * a position and hands it to Combine. Combine works out which rectangle of the overlay meets which
 * rectangle of the base, either by pushing the overlay inside or by cutting each axis with
 * ClipAxis. It then reads both rectangles at the same size, mixes them pixel by pixel with Blend,
 * and writes the result into a full copy of the base. When there is nothing to draw the caller
 * gets the base back, so the returned texture can be the input itself.
 */
#include "imaging/effects/ImageCombine.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Rastel {
namespace {

struct Block {
    int sourceX = 0, sourceY = 0;  // in the overlay
    int width = 0, height = 0;
    int placeX = 0, placeY = 0;    // in the base
};

// One axis of the clip mode: the overlay's part that falls on the base.
void ClipAxis(float position, int overlaySize, int baseSize, int& source, int& size, int& place) {
    const float p = position;
    size = overlaySize;
    if (p + static_cast<float>(overlaySize) > static_cast<float>(baseSize))
        size = static_cast<int>(static_cast<float>(baseSize) - (p + static_cast<float>(overlaySize)) +
                                static_cast<float>(overlaySize));
    source = 0;
    if (p < 0) {
        source = static_cast<int>(std::fabs(std::trunc(p)));
        size -= source;
    }
    if (static_cast<float>(baseSize) - p < static_cast<float>(size))
        size = static_cast<int>(static_cast<float>(baseSize) - p);
    // The inner clamp comes before the cast because converting a float beyond int's range is
    // undefined. The outer one needs baseSize to be at least 1.
    place = std::clamp(static_cast<int>(std::clamp(p, -2.0e9f, 2.0e9f)), 0, baseSize - 1);
}

// a is the overlay pixel and b the base pixel. The weight is alpha alone; a.a only decides whether
// the overlay pixel counts at all.
engine::Color Blend(engine::Color a, engine::Color b, float alpha) {
    if (a.a <= 0) return b;
    if (b.a >= 1) return a * alpha + b * (1 - alpha);
    // For a base pixel that is not opaque, b.a 0.5 and alpha 0.5 make t.a 0.25 and the kept alpha
    // 0.125. A fully clear base pixel adds nothing, whatever colour it carries.
    const engine::Color t = b.a > 0 ? b * (1 - alpha) : engine::Color(0, 0, 0, 0);
    const engine::Color kept{t.r, t.g, t.b, b.a * t.a};
    return a * alpha + kept;
}

}  // namespace

engine::Ref<engine::Texture2D> ImageCombine::Combine(engine::Texture2D* baseTexture, engine::Texture2D* addTexture,
                                                     engine::Vector2 position, float addAlpha, bool drawInRect) {
    if (!baseTexture || !addTexture || addAlpha <= 0) return baseTexture;
    const int bw = baseTexture->width(), bh = baseTexture->height();
    const int aw = addTexture->width(), ah = addTexture->height();
    Block block;
    if (drawInRect) {
        float x = position.x, y = position.y;
        // An overlay 30 wide at x 90 on a base 100 wide moves to 70. One 120 wide gets -20 here,
        // is raised to 0 below and cut to 100, keeping its left part because sourceX stays 0.
        if (x + static_cast<float>(aw) > static_cast<float>(bw)) x = static_cast<float>(bw - aw);
        if (y + static_cast<float>(ah) > static_cast<float>(bh)) y = static_cast<float>(bh - ah);
        block.placeX = static_cast<int>(std::max(x, 0.0f));
        block.placeY = static_cast<int>(std::max(y, 0.0f));
        block.width = std::min(aw, bw - block.placeX);
        block.height = std::min(ah, bh - block.placeY);
    } else {
        ClipAxis(position.x, aw, bw, block.sourceX, block.width, block.placeX);
        ClipAxis(position.y, ah, bh, block.sourceY, block.height, block.placeY);
    }
    if (block.width < 1 || block.height < 1) return baseTexture;

    const std::vector<engine::Color> overlay =
        addTexture->GetPixels(block.sourceX, block.sourceY, block.width, block.height);
    // Both reads use the block's width and height, so index i means the same spot in overlay and
    // base.
    std::vector<engine::Color> base = baseTexture->GetPixels(block.placeX, block.placeY, block.width, block.height);
    for (std::size_t i = 0; i < base.size(); ++i) base[i] = Blend(overlay[i], base[i], addAlpha);

    engine::Ref<engine::Texture2D> result =
        engine::New<engine::Texture2D>(bw, bh, engine::TextureFormat::ARGB32, false);
    // The whole base is copied first, because SetPixels below replaces only the block.
    std::copy(baseTexture->Pixels().begin(), baseTexture->Pixels().end(), result->Pixels().begin());
    result->SetPixels(block.placeX, block.placeY, block.width, block.height, base);
    result->Apply();
    return result;
}

engine::Ref<engine::Texture2D> ImageCombine::CombineAnchored(engine::Texture2D* baseTexture,
                                                             engine::Texture2D* addTexture, float percentPositionX,
                                                             float percentPositionY, float addAlpha,
                                                             float addTextureWidthOffset,
                                                             float addTextureHeightOffset) {
    if (!baseTexture || !addTexture || addAlpha <= 0) return baseTexture;
    const float aw = static_cast<float>(addTexture->width()), ah = static_cast<float>(addTexture->height());
    const float bw = static_cast<float>(baseTexture->width()), bh = static_cast<float>(baseTexture->height());
    // With a base of 100 and an overlay of 20, fraction 0.5 gives x 40, and an offset of -1 moves
    // it to 20. An overlay 140 wide gives -20, so the clip mode cuts 20 columns from either side.
    const float x = std::clamp(addTextureWidthOffset, -1.0f, 1.0f) * aw + std::clamp(percentPositionX, 0.0f, 1.0f) * (bw - aw);
    const float y = std::clamp(addTextureHeightOffset, -1.0f, 1.0f) * ah + std::clamp(percentPositionY, 0.0f, 1.0f) * (bh - ah);
    return Combine(baseTexture, addTexture, {x, y}, addAlpha, false);
}

}  // namespace Rastel
