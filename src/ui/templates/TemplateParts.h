#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/TextTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class DButton;
class DLabel;

// Building blocks of the toolkit's templates and of the app's screens; each template passes the
// values of its own style table.
namespace TemplateParts {

// Every screen is laid out on a 1080x1920 portrait screen and scaled to the real one.
inline constexpr engine::Vector2 kScreenReference{1080, 1920};
// The layer the screens put their UI objects on, so that their canvases and cameras see them.
inline constexpr int kUILayer = 5;

// Makes object a screen canvas drawn at sortingOrder: scaled from the reference screen, matching
// width and height half each, and hit-tested for touches.
engine::Canvas* MakeScreenCanvas(engine::GameObject* object, int sortingOrder = 0);
// A new root object that is a screen canvas.
engine::RectTransform* ScreenCanvas(const std::string& name, int sortingOrder = 0);

// A new UI object under parent, centred on the parent's anchors whatever the parent's pivot.
engine::RectTransform* Child(engine::Transform* parent, const std::string& name, engine::Vector2 size = {0, 0});
// The same on a layer of its own.
engine::RectTransform* ChildOnLayer(engine::Transform* parent, const std::string& name, engine::Vector2 size, int layer);
// The same on the UI layer.
engine::RectTransform* UIChild(engine::Transform* parent, const std::string& name, engine::Vector2 size = {0, 0});
// A child moved by at from the parent's centre.
engine::RectTransform* ChildAt(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                               engine::Vector2 at);
// A child stretched over its parent, inset from its left and right edges.
engine::RectTransform* StretchedChild(engine::Transform* parent, const std::string& name, float inset = 0);
// A child anchored at anchor of its parent (0..1 both ways), centred there, moved by at.
engine::RectTransform* Place(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                             engine::Vector2 anchor, engine::Vector2 at = {0, 0});
// Anchors at both corners of the parent, no offsets.
void Stretch(engine::RectTransform* rect);
// Anchors and pivot at one point of the parent (0..1 each), placed by offset from it.
void Pin(engine::RectTransform* rect, engine::Vector2 anchor, engine::Vector2 offset);
// An image of one colour over the whole rectangle.
engine::Image* Fill(engine::RectTransform* rect, engine::Color color);
// A stretched child with an image of one colour.
engine::Image* Panel(engine::Transform* parent, const std::string& name, engine::Color color);
// A coloured block: a child moved by at with an image of one colour.
engine::Image* Block(engine::Transform* parent, const std::string& name, engine::Vector2 size, engine::Vector2 at,
                     engine::Color color);

struct TextStyle {
    int fontSize = 36;
    engine::Color color = engine::Color::white();
    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter;
};
// A text over the rectangle that takes no touches.
engine::Text* AddText(engine::RectTransform* rect, const std::string& text, const TextStyle& style);
// A text on a stretched child, inset from its left and right edges.
engine::Text* StretchedText(engine::Transform* parent, const std::string& name, const std::string& text,
                            const TextStyle& style, float inset = 0);
// A DLabel over text, so that code and the language switch can set it.
DLabel* LabelOver(engine::Text* text);
// A text with a DLabel over it.
DLabel* AddLabel(engine::RectTransform* rect, const TextStyle& style);
// The label shows the label key's text in the user's language, also after a language change.
DLabel* Localise(DLabel* label, const std::string& labelKey);
// A child on the UI layer with a text and a DLabel over it; with a label key it shows that label.
DLabel* UILabel(engine::Transform* parent, const std::string& name, engine::Vector2 size, const TextStyle& style,
                const char* labelKey = nullptr);

// The colours a DButton takes by state; pressed is the background a fifth darker.
struct ButtonColors {
    engine::Color background;
    engine::Color disabledBackground;
    engine::Color title;
    engine::Color disabledTitle;
};
// Makes rect a DButton over an image of the background colour; its title is the caller's.
DButton* MakeButton(engine::RectTransform* rect, const ButtonColors& colors);

struct ButtonStyle {
    engine::Vector2 size{300, 100};
    engine::Color background{0.22f, 0.52f, 0.93f, 1};
    TextStyle title;
    // How opaque background and title are while disabled.
    float disabledAlpha = 0.5f;
};
// A DButton on the UI layer with a coloured background and a stretched title, named name.
DButton* AddButton(engine::Transform* parent, const std::string& name, const ButtonStyle& style);
// A DLabel over the button's title.
DLabel* LabelOnTitle(DButton* button);

struct SliderLook {
    engine::Vector2 size;
    engine::Vector2 handleSize;
    engine::Color track;
    engine::Color fill;
    engine::Color handle;
    bool handleTakesTouches = true;
};
// Makes rect a left-to-right slider over an image of the track colour, with a fill and a handle
// under it on rect's layer; the slider's size is rect's own.
engine::Slider* MakeSlider(engine::RectTransform* rect, const SliderLook& look, float minValue, float maxValue,
                           bool wholeNumbers);

}  // namespace TemplateParts
