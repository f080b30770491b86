/*
 * Works out picture sizes by comparing width-to-height ratios, without touching pixels or keeping
 * state. Fractions are cut off, so a very thin picture can end up with a side of 0, which callers
 * have to handle.
 */
#include "imaging/texture/SizeRules.h"

#include <algorithm>

namespace Rastel {

PictureSize SizeRules::LongestSide(int width, int height, int size) {
    if (width <= 0 || height <= 0) return {width, height};
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float s = static_cast<float>(size);
    if (width < height) {
        const float ratio = w / h;
        return {static_cast<int>(ratio * s), size};
    }
    // 1000x750 with size 128 has a ratio of 0.75 and becomes 128x96.
    if (height < width) {
        const float ratio = h / w;
        return {size, static_cast<int>(ratio * s)};
    }
    return {size, size};
}

PictureSize SizeRules::FitInside(int width, int height, int targetWidth, int targetHeight) {
    // Keeps both divisions below from dividing by 0. targetWidth is not tested: a width of 0 comes
    // out as 0x0.
    if (width <= 0 || height <= 0 || targetHeight <= 0) return {targetWidth, targetHeight};
    const float targetRatio = static_cast<float>(targetWidth) / static_cast<float>(targetHeight);
    const float sourceRatio = static_cast<float>(width) / static_cast<float>(height);
    if (sourceRatio > targetRatio) {
        const float fitted = static_cast<float>(targetWidth) / sourceRatio;
        return {targetWidth, static_cast<int>(fitted)};
    }
    if (sourceRatio < targetRatio) {
        const float fitted = sourceRatio * static_cast<float>(targetHeight);
        return {static_cast<int>(fitted), targetHeight};
    }
    return {targetWidth, targetHeight};
}

PictureSize SizeRules::CropToRatio(int width, int height, engine::Vector2 ratio) {
    // Written as !(x > 0) so that NaN is caught too; x <= 0 would let it through.
    if (width <= 0 || height <= 0 || !(ratio.x > 0) || !(ratio.y > 0)) return {width, height};
    const float r = ratio.x / ratio.y;
    const float c = static_cast<float>(width) / static_cast<float>(height);
    const int shorter = std::min(width, height);
    if (c > r) {
        if (r == 1.0f) return {shorter, shorter};
        const float cropWidth = r * static_cast<float>(height);
        return {static_cast<int>(cropWidth), height};
    }
    if (c < r) {
        if (r == 1.0f) return {shorter, shorter};
        // For 1000x1000 to 4:3, r is slightly above 4/3 as a float, yet the quotient rounds to 750
        // before the cast.
        const float cropHeight = static_cast<float>(width) / r;
        return {width, static_cast<int>(cropHeight)};
    }
    return {width, height};
}

}  // namespace Rastel
