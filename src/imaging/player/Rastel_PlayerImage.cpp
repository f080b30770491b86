/*
 * Hands the picture's sprite to the image element, not its texture.
 */
#include "imaging/player/Rastel_PlayerImage.h"

namespace Rastel {

void Rastel_PlayerImage::ShowPicture(engine::Image* element, const Picture& picture) { element->sprite(picture.sprite); }

}  // namespace Rastel
