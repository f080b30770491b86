#pragma once

#include "engine/graphics/Texture2D.h"
#include "engine/ui/RawImage.h"

namespace Rastel {

// Shows a freshly made strip in a raw image at the strip's own size, releasing what it showed.
class StripDisplay {
public:
    static void Show(engine::RawImage* element, engine::Ref<engine::Texture2D> strip);
};

}  // namespace Rastel
