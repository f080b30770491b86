/*
 * Builds the two pictures of a colour picker in memory and hands them to raw images: a strip of
 * hues, and a square for one colour made in two gradient passes. Build runs both, and the enable
 * and start hooks call it when their flags are set.
 */
#include "imaging/effects/HSBComponent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "imaging/effects/ImageGradient.h"
#include "imaging/effects/StripDisplay.h"
#include "imaging/texture/TextureKinds.h"

namespace Rastel {

engine::Color HSBComponent::HueColor(float hue) {
    // Only the fraction of the hue counts, so 1 comes out as 0. For 0.5, h is 3, the sector 3 and
    // f 0, which gives {0, 1, 1, 1}, cyan.
    const float h = (hue - std::floor(hue)) * 6.0f;
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    switch (sector) {
        case 0: return {1, f, 0, 1};
        case 1: return {1 - f, 1, 0, 1};
        case 2: return {0, 1, f, 1};
        case 3: return {0, 1 - f, 1, 1};
        case 4: return {f, 0, 1, 1};
        default: return {1, 0, 1 - f, 1};
    }
}

void HSBComponent::OnEnable() {
    if (m_OnEnable) Build();
}

void HSBComponent::Start() {
    if (m_OnStart) Build();
}

void HSBComponent::Build() {
    SetHueSlider();
    SetGradientImage();
}

void HSBComponent::SetHueSlider() {
    if (!m_HasHueSlider) {
        if (m_HueImage) m_HueImage->gameObject()->SetActive(false);
        return;
    }
    if (!m_HueImage) return;
    engine::Ref<engine::Texture2D> strip = TextureKinds::Plain(m_HueWidth, m_HueHeight);
    // With 360 rows, row 0 has hue 0 and row 359 has hue 1, as the divisor is the height less one;
    // a single row takes hue 0 instead of dividing by zero.
    for (int row = 0; row < m_HueHeight; ++row) {
        // The top row comes round to red again: hue 1 is hue 0.
        const float hue = m_HueHeight > 1 ? static_cast<float>(row) / static_cast<float>(m_HueHeight - 1) : 0.0f;
        const engine::Color32 colour = engine::Color32::FromColor(HueColor(hue));
        for (engine::Color32& pixel : strip->Row(row)) pixel = colour;
    }
    strip->Apply();
    StripDisplay::Show(m_HueImage.Get(), strip);
}

void HSBComponent::SetGradientImage() {
    if (!m_GradientImage) return;
    engine::Ref<engine::Texture2D> square =
        ImageGradient::CreateGradient(m_GradientWidth, m_GradientHeight, engine::Color::white(), m_Color, true);
    // This pass must follow the one that set the colours across, since Combine works with the
    // pixels already there.
    ImageGradient::FillGradient(square.Get(), engine::Color::black(), engine::Color::clear(), false,
                                ImageGradient::SetPixelMode::Combine);
    StripDisplay::Show(m_GradientImage.Get(), square);
}

void HSBComponent::SetGradientImage(engine::Color color, engine::RawImage* rawImage, int width, int height) {
    m_Color = color;
    m_GradientImage = rawImage;
    m_GradientWidth = width;
    m_GradientHeight = height;
    SetGradientImage();
}

}  // namespace Rastel
