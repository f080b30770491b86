/*
 * Swaps the texture of a raw image and releases the one it replaces, or the strip when there is no
 * element.
 */
#include "imaging/effects/StripDisplay.h"

#include "imaging/texture/TextureKinds.h"

namespace Rastel {

void StripDisplay::Show(engine::RawImage* element, engine::Ref<engine::Texture2D> strip) {
    if (!element) {
        TextureKinds::Release(strip.Get());
        return;
    }
    // Showing the same strip again must not release it.
    if (element->texture() != strip.Get()) TextureKinds::Release(element->texture());
    element->texture(strip.Get());
    element->SetNativeSize();
}

}  // namespace Rastel
