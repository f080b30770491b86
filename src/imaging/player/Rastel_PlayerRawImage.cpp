/*
 * Hands the picture's texture to the raw image, not its sprite.
 */
#include "imaging/player/Rastel_PlayerRawImage.h"

namespace Rastel {

void Rastel_PlayerRawImage::ShowPicture(engine::RawImage* element, const Picture& picture) {
    element->texture(picture.texture);
}

}  // namespace Rastel
