#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Vector.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

// The controls the QR screen is built of, in the style of QRScreenStyle; texts are label keys.
namespace QRScreenParts {

engine::InputField* Field(engine::Transform* parent, const std::string& name, const std::string& hintKey,
                          engine::Vector2 at);
engine::Button* Button(engine::Transform* parent, const std::string& name, const std::string& titleKey,
                       engine::Vector2 at, engine::Vector2 size);
// A square of one colour, owned by the caller.
engine::Ref<engine::Texture2D> FlatTexture(int side, engine::Color color);
engine::Ref<engine::Sprite> WholeSprite(engine::Texture2D* texture);

}  // namespace QRScreenParts
