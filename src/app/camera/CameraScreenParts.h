#pragma once

#include <functional>
#include <string>

#include "ui/templates/TemplateParts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "ui/DButton.h"
#include "ui/DSlider.h"
#include "ui/DToggle.h"

class AppManager_ColorPicker;

// The camera screen's control builders, shared by its build files. Every object is on the UI
// layer; sizes and colours come from CameraScreenStyle.
namespace CameraScreenParts {

// A button with an icon square over a caption, as the top bar and the menus have them.
struct IconButton {
    DButton* button = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* caption = nullptr;
};
IconButton AddIconButton(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                         std::function<void()> onClick);
// A horizontal slider with a DSlider over it; onChange gets the slider after each change.
DSlider* AddSlider(engine::Transform* parent, const std::string& name, engine::Vector2 size, float minValue,
                   float maxValue, std::function<void(engine::Slider*)> onChange);
// An on/off toggle with an on and an off caption.
DToggle* AddToggle(engine::Transform* parent, const std::string& name, engine::Vector2 size, const char* labelKeyOn,
                   const char* labelKeyOff);
// A text that ignores touches.
engine::Text* AddCaption(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                         const TemplateParts::TextStyle& style, const std::string& text = "");

// The builders of the screen's regions; each fills the manager's references of its region.
void BuildCameraControls(engine::RectTransform* canvas, AppManager_ColorPicker& manager);
void BuildEffectControls(engine::RectTransform* canvas, AppManager_ColorPicker& manager);
void BuildMenus(engine::RectTransform* canvas, AppManager_ColorPicker& manager);
void BuildEditBar(engine::RectTransform* canvas, AppManager_ColorPicker& manager);
void BuildGifBar(engine::RectTransform* canvas, AppManager_ColorPicker& manager);

}  // namespace CameraScreenParts
