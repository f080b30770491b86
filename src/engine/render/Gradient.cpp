/*
 * Finds the two neighbouring keys around a time and blends between them. SetKeys sorts both lists
 * by time, which the search in Blend relies on, and Evaluate runs Blend once per list.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

#include "engine/Mathf.h"

namespace engine {
namespace {

template <class Key, class Value, class Lerp>
Value Blend(const std::vector<Key>& keys, float time, Value fallback, Value Key::*field, Lerp lerp) {
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return keys.front().*field;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const Key &a = keys[i - 1], &b = keys[i];
            float span = b.time - a.time;
            // Keys at 0.2 and 0.6 give 0.25 for time 0.3. Two keys at the same time make a step:
            // the earlier one holds up to and at that time, the later one after it.
            return lerp(a.*field, b.*field, span > 0 ? (time - a.time) / span : 1.0f);
        }
    }
    return keys.back().*field;
}

}  // namespace

Gradient Gradient::TwoColors(Color start, Color end) {
    return Gradient({{start, 0}, {end, 1}}, {{start.a, 0}, {end.a, 1}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    m_ColorKeys = std::move(colorKeys);
    m_AlphaKeys = std::move(alphaKeys);
    // A stable sort keeps keys of equal time in the order given, which decides the direction of a
    // step.
    std::stable_sort(m_ColorKeys.begin(), m_ColorKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(m_AlphaKeys.begin(), m_AlphaKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
    Color c = Blend(m_ColorKeys, time, Color::white(), &GradientColorKey::color,
                    [](Color a, Color b, float t) { return Color::Lerp(a, b, t); });
    // Replaces the alpha blended from the colour keys; without alpha keys the result is opaque.
    c.a = Blend(m_AlphaKeys, time, 1.0f, &GradientAlphaKey::alpha,
                [](float a, float b, float t) { return Mathf::Lerp(a, b, t); });
    return c;
}

}  // namespace engine
