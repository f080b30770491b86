#pragma once

#include <functional>
#include <string>

#include "engine/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "ui/DButton.h"
#include "ui/DLabel.h"
#include "ui/DSlideButton.h"
#include "ui/DSlider.h"
#include "ui/DToggle.h"
#include "ui/templates/TemplateParts.h"

// Building blocks of the GIF capture templates. Every object is on the UI layer, so the camera
// screen's canvases see it; sizes are canvas units of the 1080 x 1920 reference screen.
namespace GifCaptureParts {

using TemplateParts::AddText;
using TemplateParts::Fill;
using TemplateParts::kUILayer;
using TemplateParts::Pin;
using TemplateParts::Stretch;
using TemplateParts::TextStyle;
using TemplateParts::UIChild;
using TemplateParts::UILabel;

// A DButton in the capture screens' look: a coloured background and a stretched title, both
// dimmed to 40 % while disabled.
DButton* AddButton(engine::Transform* parent, const std::string& name, engine::Vector2 size, engine::Color background,
                   const TextStyle& title);

struct SliderStyle {
    engine::Vector2 size{600, 40};
    engine::Color track{0.25f, 0.27f, 0.32f, 1};
    engine::Color fill{0.35f, 0.75f, 1.0f, 1};
    engine::Color handle{1, 1, 1, 1};
    float handleSize = 44;
    TextStyle value{32};
};
// A slider with track, fill and handle.
engine::Slider* AddSliderControl(engine::Transform* parent, const std::string& name, const SliderStyle& style, float min,
                                 float max, bool wholeNumbers, float value);
// The same with its DSlider and a value label at its right end.
DSlider* AddSlider(engine::Transform* parent, const std::string& name, const SliderStyle& style, float min, float max,
                   bool wholeNumbers, float value);

struct SelectorStyle {
    engine::Vector2 segment{150, 70};
    float step = 160;
    engine::Color background{0.26f, 0.28f, 0.34f, 1};
    engine::Color marker{0.35f, 0.75f, 1.0f, 1};
    engine::Vector2 markerSize{150, 8};
    float markerBelow = 42;
    float time = 0.2f;
    TextStyle text{32};
};
// A segmented selector; segment i shows the label key labelKeys[i] (or the plain text when it is
// no key) and runs onSegment(i) when picked.
DSlideButton* AddSelector(engine::Transform* parent, const std::string& name, const SelectorStyle& style,
                          const std::vector<std::string>& captions, const std::function<void(int)>& onSegment);

// An on/off box with its DToggle: the box's image takes the state's colour, a knob shows while on.
DToggle* AddToggle(engine::Transform* parent, const std::string& name, engine::Vector2 size, engine::Color off,
                   engine::Color on);

}  // namespace GifCaptureParts
