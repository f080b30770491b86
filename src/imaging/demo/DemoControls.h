#pragma once

#include <string>

#include "engine/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "imaging/loaders/CacheMode.h"

// The on-screen controls the demonstration scenes are made of, laid out on a portrait canvas of
// 1080 x 1920 reference units; positions are from the canvas centre.
namespace DemoControls {

// An overlay canvas that takes taps, and the event system that routes them and typed text.
engine::RectTransform* Canvas(const std::string& name);
engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text,
                    engine::Vector2 at, engine::Vector2 size, int fontSize = 32);
engine::InputField* Field(engine::Transform* parent, const std::string& name, const std::string& hint,
                          engine::Vector2 at, const std::string& text = "");
engine::Toggle* Toggle(engine::Transform* parent, const std::string& name, const std::string& label,
                       engine::Vector2 at, bool on);
engine::Button* Button(engine::Transform* parent, const std::string& name, const std::string& label,
                       engine::Vector2 at);

// The loaders' cache mode the demonstrations' two switches choose: use-cache wins over replace.
Rastel::ImageLoaderCacheMode CacheModeOf(bool useCache, bool replace);

}  // namespace DemoControls
