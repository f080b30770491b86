#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// Scene pieces the GIF engine's demonstrations share.
namespace DemoScene {

// The main camera, looking at the origin from the front.
engine::Camera* MainCamera();
// An overlay canvas scaled like the app's screens (1080 x 1920 reference).
engine::RectTransform* Canvas(const std::string& name);
// A child rectangle of the given size at an offset from the parent's centre.
engine::RectTransform* Box(engine::Transform* parent, const std::string& name, float x, float y, float width, float height);
// A white centred label.
engine::Text* Label(engine::Transform* parent, float y, int fontSize);
// The logo of the read-only assets, which every demonstration plays.
std::string LogoPath();

}  // namespace DemoScene
