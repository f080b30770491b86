#include "imaging/texture/ImageRotate.h"

#include <algorithm>

#include "imaging/texture/TextureKinds.h"

namespace Rastel {

std::vector<engine::Color32> ImageRotate::Turn(std::span<const engine::Color32> colors, int width, int height,
                                               Enum::Rotation rotation) {
    std::vector<engine::Color32> turned(colors.begin(), colors.end());
    if (colors.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return turned;
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    switch (rotation) {
        case Enum::Rotation::Left:
            for (std::size_t i = 0; i < w; ++i)
                for (std::size_t k = 0; k < h; ++k) turned[i * h + k] = colors[(h - 1 - k) * w + i];
            break;
        case Enum::Rotation::Right:
            for (std::size_t i = 0; i < w; ++i)
                for (std::size_t k = 0; k < h; ++k) turned[i * h + k] = colors[k * w + (w - 1 - i)];
            break;
        case Enum::Rotation::HalfCircle:
            std::reverse(turned.begin(), turned.end());
            break;
        default:
            break;
    }
    return turned;
}

std::vector<engine::Color32> ImageRotate::RotateImageToColor32(engine::Texture2D* originTexture,
                                                               Enum::Rotation rotation) {
    if (!originTexture) return {};
    return Turn(originTexture->Pixels(), originTexture->width(), originTexture->height(), rotation);
}

engine::Ref<engine::Texture2D> ImageRotate::RotateImage(engine::Texture2D* originTexture, Enum::Rotation rotation) {
    if (!originTexture) return nullptr;
    int width = originTexture->width();
    int height = originTexture->height();
    if (rotation == Enum::Rotation::Left || rotation == Enum::Rotation::Right) std::swap(width, height);
    engine::Ref<engine::Texture2D> result = TextureKinds::Plain(width, height);
    result->SetPixels32(RotateImageToColor32(originTexture, rotation));
    result->Apply();
    return result;
}

std::vector<engine::Color32> ImageRotate::RotateColors_IEnumerable(engine::Texture2D* texture,
                                                                   Enum::Rotation rotation) {
    if (!texture) return {};
    if (rotation == Enum::Rotation::HalfCircle) return Turn(texture->Pixels(), texture->width(), texture->height(), rotation);
    const Enum::Rotation turn = rotation == Enum::Rotation::Right ? Enum::Rotation::Right : Enum::Rotation::Left;
    return Turn(texture->Pixels(), texture->width(), texture->height(), turn);
}

engine::Texture2D* ImageRotate::RotateImage_IEnumerable(engine::Texture2D* texture, Enum::Rotation rotation) {
    if (!texture) return nullptr;
    texture->SetPixels32(RotateColors_IEnumerable(texture, rotation));
    texture->Apply();
    return texture;
}

}  // namespace Rastel
