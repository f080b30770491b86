/*
 * Keeps colour keys and alpha keys in two lists that are set only together, through SetKeys, so
 * they are in time order whenever Evaluate reads them.
 */
#pragma once

#include <vector>

#include "engine/Color.h"

namespace engine {

struct GradientColorKey {
    // Its alpha has no effect on Evaluate, which takes alpha from the alpha keys.
    Color color;
    float time = 0;
};
struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

// Colour over 0..1, blended linearly between keys; colour and alpha have keys of their own.
class Gradient {
public:
    // Without keys, every time evaluates to opaque white.
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
        SetKeys(std::move(colorKeys), std::move(alphaKeys));
    }
    static Gradient TwoColors(Color start, Color end);

    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    Color Evaluate(float time) const;
    const std::vector<GradientColorKey>& colorKeys() const { return m_ColorKeys; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return m_AlphaKeys; }

private:
    std::vector<GradientColorKey> m_ColorKeys;
    std::vector<GradientAlphaKey> m_AlphaKeys;
};

}  // namespace engine
