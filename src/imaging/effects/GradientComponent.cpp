/*
 * Draws a two-colour gradient into a raw image, either from the enable and start hooks, each
 * behind its own flag, or by a direct call.
 */
#include "imaging/effects/GradientComponent.h"

#include "imaging/effects/ImageGradient.h"
#include "imaging/effects/StripDisplay.h"

namespace Rastel {

void GradientComponent::OnEnable() {
    if (m_OnEnable) SetGradientImage();
}

void GradientComponent::Start() {
    if (m_OnStart) SetGradientImage();
}

void GradientComponent::SetGradientImage() {
    if (!m_GragientImage) return;
    StripDisplay::Show(m_GragientImage.Get(), ImageGradient::CreateGradient(m_TextureWidth, m_TextureHeight, m_Color1,
                                                                          m_Color2, m_IsHorizontal));
}

void GradientComponent::SetGradientImage(engine::Color color1, engine::Color color2, engine::RawImage* rawImage,
                                         int width, int height) {
    // The arguments replace the stored settings, so a later call without arguments repeats them;
    // with a null image they are stored but nothing is drawn.
    m_Color1 = color1;
    m_Color2 = color2;
    m_GragientImage = rawImage;
    m_TextureWidth = width;
    m_TextureHeight = height;
    SetGradientImage();
}

}  // namespace Rastel
