/*
 * Hands the picture's sprite to the world renderer, not its texture.
 */
#include "imaging/player/Rastel_PlayerRenderer.h"

namespace Rastel {

void Rastel_PlayerRenderer::ShowPicture(engine::SpriteRenderer* element, const Picture& picture) {
    element->sprite(picture.sprite);
}

}  // namespace Rastel
