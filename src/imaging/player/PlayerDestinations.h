#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

namespace Rastel {

// What a display player shows a frame as: images and sprite renderers take a sprite (the engine's
// world renderers draw sprites), raw images a texture.
struct DisplayPicture {
    engine::Sprite* sprite = nullptr;
    engine::Texture2D* texture = nullptr;
};

inline void ShowPicture(engine::Image* element, const DisplayPicture& picture) { element->sprite(picture.sprite); }
inline void ShowPicture(engine::RawImage* element, const DisplayPicture& picture) {
    if (element->texture() != picture.texture) element->texture(picture.texture);
}
inline void ShowPicture(engine::SpriteRenderer* element, const DisplayPicture& picture) {
    element->sprite(picture.sprite);
}
// Empties an element a player stops showing on.
inline void ClearPicture(engine::Image* element) { element->sprite(nullptr); }
inline void ClearPicture(engine::RawImage* element) { element->texture(nullptr); }
inline void ClearPicture(engine::SpriteRenderer* element) { element->sprite(nullptr); }

// Sprite elements need a sprite made for the frame; texture elements do not.
template <class Element>
inline constexpr bool kShowsSprite = !std::is_same_v<Element, engine::RawImage>;

// Where a display player shows its frames: one main element and extra ones that mirror it. The
// frame players of the image toolbox and the GIF players share these rules.
template <class Element>
class PlayerDestinations {
public:
    void AddExtraDestination(Element* element) {
        if (std::find(extras.begin(), extras.end(), engine::Ref<Element>(element)) == extras.end())
            extras.emplace_back(element);
    }
    void RemoveFromExtraDestination(Element* element) {
        std::erase(extras, engine::Ref<Element>(element));
        extras.shrink_to_fit();
    }

    engine::Ref<Element> destination;
    std::vector<engine::Ref<Element>> extras;

protected:
    // Destroyed extras leave the list first, so every live one gets the picture in this step.
    void ShowOnExtraDestinations(const DisplayPicture& picture) {
        if (extras.empty()) return;
        const std::size_t before = extras.size();
        std::erase_if(extras, [](const engine::Ref<Element>& element) { return !element; });
        if (extras.size() != before) extras.shrink_to_fit();
        for (const engine::Ref<Element>& element : extras) ShowPicture(element.Get(), picture);
    }
};

}  // namespace Rastel
