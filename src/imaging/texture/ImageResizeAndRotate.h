#pragma once

#include "engine/graphics/Texture2D.h"
#include "imaging/texture/RastelEnum.h"

namespace Rastel {

// Resize to a longest side, then turn. The source is never released.
class ImageResizeAndRotate {
public:
    // Through a render target (a size of 0 or less keeps the size); a read-back texture.
    static engine::Ref<engine::Texture2D> ResizeAndRotate_GraphicsBlit(engine::Texture* originTexture, int size = 128,
                                                                       Enum::Rotation rotation = Enum::Rotation::None);
    // CPU bilinear resample; a plain texture. A size of 0 or less is refused (logged, null).
    static engine::Ref<engine::Texture2D> ResizeAndRotate(engine::Texture2D* originTexture, int size = 128,
                                                          Enum::Rotation rotation = Enum::Rotation::None);
};

}  // namespace Rastel
