#pragma once

#include "engine/Color.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/RawImage.h"

namespace Rastel {

// Fills a raw image with a two-colour strip, on enable and/or on its first frame when asked.
class GradientComponent : public engine::Behaviour {
public:
    // Releases the texture the element showed (whoever made it) and shows a new strip at its size.
    void SetGradientImage();
    void SetGradientImage(engine::Color color1, engine::Color color2, engine::RawImage* rawImage, int width, int height);

    engine::Ref<engine::RawImage> m_GragientImage;
    int m_TextureWidth = 256;
    int m_TextureHeight = 16;
    bool m_IsHorizontal = true;
    engine::Color m_Color1 = engine::Color::white();
    engine::Color m_Color2 = engine::Color::black();
    bool m_OnStart = false;
    bool m_OnEnable = false;

protected:
    void OnEnable() override;
    void Start() override;
};

}  // namespace Rastel
